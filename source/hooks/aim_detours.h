#pragma once
// The detours that make arrows and bolts fly where the offset camera points.

bool InstallAimDetours();
