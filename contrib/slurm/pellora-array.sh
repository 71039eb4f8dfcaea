#!/bin/bash
#SBATCH --job-name=pellora-convert
#SBATCH --output=pellora-%A_%a.log
# One file of a conversion batch per array task: runs command number SLURM_ARRAY_TASK_ID
# (from 1) of a command file written by `pellora-convert --print-commands -0`, whose
# commands are separated by NUL, so that file names may hold line breaks.
#   sbatch --array=1-$(tr -cd '\0' < commands | wc -c) pellora-array.sh commands
set -euo pipefail
commands=$1
# Swap NUL and line break, take the wanted line, swap back: one whole command.
command=$(tr '\0\n' '\n\0' < "$commands" | sed -n "${SLURM_ARRAY_TASK_ID}p" | tr '\0' '\n')
if [ -z "$command" ]; then
  echo "pellora-array: $commands has no command number $SLURM_ARRAY_TASK_ID" >&2
  exit 1
fi
exec bash -c "$command"
