# shellcheck shell=bash
# Sourced by the test fixture and by `make run`: the stand-in web service's
# server started and stopped for a state folder that already holds its
# certificates.

# Starts webservice.py detached from the caller's pipes and waits for its ports file.
start_webservice() {  # state-dir
  local dir=$1 python=/usr/bin/python3 _
  [ -x "$python" ] || python=python3
  rm -rf "$dir/requests" "$dir/ports"
  mkdir -p "$dir/requests"
  setsid "$python" "$(dirname "${BASH_SOURCE[0]}")/webservice.py" "$dir" </dev/null >"$dir/server.log" 2>&1 &
  echo $! > "$dir/server.pid"
  for _ in $(seq 300); do [ -s "$dir/ports" ] && break; sleep 0.1; done
  if [ ! -s "$dir/ports" ]; then
    cat "$dir/server.log" >&2
    echo "the stand-in web service did not start" >&2
    return 1
  fi
}

stop_webservice() {  # state-dir
  local dir=$1 pid _
  [ -f "$dir/server.pid" ] || return 0
  pid=$(cat "$dir/server.pid")
  if grep -qa "webservice.py" "/proc/$pid/cmdline" 2>/dev/null; then
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  fi
  rm -f "$dir/server.pid"
}
