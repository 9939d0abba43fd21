#!/bin/bash
# template-lock.sh: the template prefix's lock is not inherited by what the
# boot starts, so a process the boot left running does not block the next
# run; a process that does hold the lock fails the wait at once, named.
# Wine is stood in for by scripts on PATH: the boot's wineboot leaves a
# process running behind it, as a winedevice.exe that outlives the server does.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
wine_env="$here/../../tools/wine-env.sh"
work=$(mktemp -d)
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}" $(cat "$work/left.pids" 2>/dev/null); do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "template-lock: $*" >&2; exit 1; }

mkdir -p "$work/bin"
cat > "$work/bin/wineboot" <<SCRIPT
#!/bin/bash
setsid tail -f /dev/null </dev/null >/dev/null 2>&1 &
echo \$! >> "$work/left.pids"
SCRIPT
cat > "$work/bin/wine" <<'SCRIPT'
#!/bin/bash
[ "${1:-}" = --version ] && echo wine-stand-in
exit 0
SCRIPT
printf '#!/bin/bash\nexit 0\n' > "$work/bin/wineserver"
chmod +x "$work/bin/"*
export PATH="$work/bin:$PATH"
env_dir=$work/env
lock=$env_dir/template.lock

timeout 60 "$wine_env" template "$env_dir" || fail "the first boot of the template failed"
left=$(head -n1 "$work/left.pids")
kill -0 "$left" 2>/dev/null || fail "the boot left no process behind (the stand-in wineboot did not run)"
flock -n "$lock" true || fail "the process pid $left that the boot left behind holds $lock"
# A boot again (the template is stale) while that process still runs.
rm "$env_dir/clean-prefix/.booted"
timeout 60 "$wine_env" template "$env_dir" || fail "a process left by the first boot blocked the next one"
[ -f "$env_dir/clean-prefix/.booted" ] || fail "the second boot did not happen"

# A process that holds the lock: the wait ends at once and names it. The
# holder says on a pipe once it has the lock; opened for reading and
# writing, the pipe never blocks the open, and the read has the time-out.
mkfifo "$work/held"
exec 3<> "$work/held"
( flock 9 && echo locked > "$work/held" && exec tail -f /dev/null ) 9> "$lock" &
holder=$!
pids+=("$holder")
read -r -t 30 -u 3 _ || fail "pid $holder did not take the lock"
! flock -n "$lock" true || fail "pid $holder did not take the lock"
rm "$env_dir/clean-prefix/.booted"
start=$SECONDS
if timeout 60 "$wine_env" template "$env_dir" 2> "$work/stderr"; then fail "the boot ran while pid $holder held the lock"; fi
grep -q "pid $holder tail -f /dev/null" "$work/stderr" || fail "the message does not name pid $holder: $(cat "$work/stderr")"
[ $((SECONDS - start)) -lt 30 ] || fail "the wait took $((SECONDS - start)) s"
echo "a process left by a boot does not hold the lock; a holder is named:"
cat "$work/stderr"
