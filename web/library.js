// Our own versions of helpers the browser build's libraries call.
mergeInto(LibraryManager.library, {
  // SDL's sound output starts its audio context suspended and asks for it to be resumed on
  // the first input. Only a real user activation may resume it: a lifted finger, a click or
  // a key, never the start of a touch (which browsers do not count).
  $autoResumeAudioContext: function(ctx, elements) {
    if (!elements) {
      elements = [document, document.getElementById('canvas')];
    }
    ['pointerup', 'touchend', 'click', 'keydown'].forEach(function(event) {
      elements.forEach(function(element) {
        if (element) {
          // Kept for the whole visit: a phone may suspend the sound again (a call, another tab).
          element.addEventListener(event, function() {
            if (ctx.state === 'suspended') ctx.resume();
          });
        }
      });
    });
    Module['audioContext'] = ctx;
  },
});
