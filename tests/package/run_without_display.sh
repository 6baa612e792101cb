#!/usr/bin/env bash
# Runs a program with no display at all: no X or Wayland server named, and no Qt platform
# chosen for it, as on a server or in a build job.
exec env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@"
