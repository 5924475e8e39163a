// Programs run by node see the process's environment (BUSYHOUSE_CONTENT and
// the like), as the native ones do.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  for (var name in process.env) ENV[name] = process.env[name];
});
