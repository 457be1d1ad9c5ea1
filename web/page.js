// The page of the web game: turns what its address asks for into the game's options and
// starts the game. `?script=NAME` fetches the script NAME (relative to the page) and plays
// it headless, printing the scripted player's lines and, at its end, "done CODE";
// `&seed=N` and `&ads=always|interstitial|never` are the desktop's options.
(function () {
  'use strict';
  const params = new URLSearchParams(location.search);
  const args = ['--content-url', new URL('.', location.href).href];
  if (params.has('seed')) args.push('--seed', params.get('seed'));
  if (params.has('ads')) args.push('--ads', params.get('ads'));
  const script = params.get('script');
  // The game's file system holds the script under its own name, in a folder of its own.
  const scriptPath = script === null ? null : '/scripts/' + (script.split('/').pop() || 'script');
  if (scriptPath) args.push('--headless', '--script', scriptPath);

  // A script that cannot be fetched is not written: the game then says it cannot read it.
  function fetchScript() {
    Module.addRunDependency('script');
    fetch(new URL(script, location.href))
      .then((response) => {
        if (!response.ok) throw new Error('HTTP ' + response.status);
        return response.arrayBuffer();
      })
      .then((bytes) => {
        Module.FS.mkdir('/scripts');
        Module.FS.writeFile(scriptPath, new Uint8Array(bytes));
      })
      .catch((error) => console.error('trilane: the script ' + script + ' cannot be fetched: ' + error.message))
      .finally(() => Module.removeRunDependency('script'));
  }

  window.Module = {
    arguments: args,
    canvas: document.getElementById('canvas'),
    preRun: scriptPath ? [fetchScript] : [],
  };
})();
