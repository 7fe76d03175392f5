#!/bin/sh
# The built plugin module, as the host sees it: it exports exactly SKSEPlugin_Query and SKSEPlugin_Load
# and, on Windows, imports nothing but DLLs that every Windows system has (it is linked statically).
# usage: check_module_exports.sh MODULE OBJDUMP (the target's objdump; ELF modules are read with nm)
set -eu
module=$1
objdump=$2
fail() { echo "$module: $*" >&2; exit 1; }

case "$module" in
*.dll)
  dump=$("$objdump" -p "$module")
  exports=$(printf '%s\n' "$dump" | sed -n 's/^[[:space:]]*\[ *[0-9]*\] \([A-Za-z_][A-Za-z0-9_]*\)$/\1/p' | sort | tr '\n' ' ')
  imports=$(printf '%s\n' "$dump" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'a-z' 'A-Z' | sort | tr '\n' ' ')
  for dll in $imports; do
    case "$dll" in
    KERNEL32.DLL | USER32.DLL | SHELL32.DLL | VERSION.DLL | MSVCRT.DLL | ADVAPI32.DLL | OLE32.DLL | \
      D3D11.DLL | DXGI.DLL | D3DCOMPILER_47.DLL) ;;
    *) fail "imports $dll, which is not a system DLL" ;;
    esac
  done
  ;;
*)
  exports=$(nm -D --defined-only "$module" | awk '{ print $3 }' | sort | tr '\n' ' ')
  ;;
esac
[ "$exports" = "SKSEPlugin_Load SKSEPlugin_Query " ] || fail "exports '$exports'"
echo "$module: exports SKSEPlugin_Load and SKSEPlugin_Query${imports:+, imports $imports}"
