# Shared settings of the build scripts; sourced, not run.
ORVANTA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
ORVANTA_CACHE="${ORVANTA_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/orvanta}"
export CCACHE_DIR="${CCACHE_DIR:-$ORVANTA_CACHE/ccache}"
export CCACHE_BASEDIR="$ORVANTA_ROOT"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
export CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
ORVANTA_JOBS="${ORVANTA_JOBS:-$(nproc)}"
