// The command-line program's dispatch, callable without a process.
#pragma once
