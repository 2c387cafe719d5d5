#!/bin/sh
# Every plug-in module exports exactly getDllVersion and getInterface: the
# defined dynamic symbols of each module given, apart from the version
# nodes the linker adds, are those two names.
status=0
for module in "$@"; do
  names=$(nm -D --defined-only "$module" | awk '$2 != "A" { print $3 }' | sed 's/@.*//' | sort | tr '\n' ' ')
  if [ "$names" != "getDllVersion getInterface " ]; then
    echo "$module exports: $names" >&2
    status=1
  fi
done
exit $status
