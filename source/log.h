#pragma once
// printf-style lines to the plugin's log at the levels the whole plugin uses.

#include <cstdarg>

#include "kit/debug_log.h"

#define TAVRUNE_LOG_FUNCTION(name, level)            \
  inline void name(const char* format, ...) {        \
    std::va_list arguments;                          \
    va_start(arguments, format);                     \
    IDebugLog::Log(IDebugLog::level, format, arguments); \
    va_end(arguments);                               \
  }

TAVRUNE_LOG_FUNCTION(LogError, kLevel_Error)
TAVRUNE_LOG_FUNCTION(LogWarning, kLevel_Warning)
TAVRUNE_LOG_FUNCTION(LogMessage, kLevel_Message)
TAVRUNE_LOG_FUNCTION(LogDebug, kLevel_DebugMessage)

#undef TAVRUNE_LOG_FUNCTION
