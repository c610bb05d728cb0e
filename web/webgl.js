// SDL's renderer asks WebGL whether the canvas's framebuffer is complete every time it draws into
// it: once a drawn frame. The answer costs the page's thread a round trip to the GPU process (it
// waits there until every command sent before has run), over a millisecond a frame on a phone,
// and it cannot change while the framebuffer keeps the same picture attached: a framebuffer found
// complete is taken as such until something is attached to it again, a picture's storage is made
// anew or anything is deleted, and then it is asked again.
(function () {
  var COMPLETE = 0x8CD5, FRAMEBUFFER = 0x8D40, DRAW_FRAMEBUFFER = 0x8CA9;
  // What a context has bound, what it attached to each framebuffer and which it found complete,
  // kept with the context.
  function state(gl) {
    if (!gl.petalpressFramebuffers) gl.petalpressFramebuffers = { bound: null, attached: new Map(), complete: new Set() };
    return gl.petalpressFramebuffers;
  }
  function wrap(proto, name, around) {
    var inner = proto[name];
    if (typeof inner === 'function') proto[name] = around(inner);
  }
  function remember(proto) {
    wrap(proto, 'bindFramebuffer', function (inner) {
      return function (target, framebuffer) {
        if (target === FRAMEBUFFER || target === DRAW_FRAMEBUFFER) state(this).bound = framebuffer || null;
        return inner.apply(this, arguments);
      };
    });
    wrap(proto, 'checkFramebufferStatus', function (inner) {
      return function (target) {
        var s = state(this);
        if ((target !== FRAMEBUFFER && target !== DRAW_FRAMEBUFFER) || !s.bound) return inner.apply(this, arguments);
        if (this.isContextLost()) {
          s.complete.clear();
          s.attached.clear();
          return inner.apply(this, arguments);
        }
        if (s.complete.has(s.bound)) return COMPLETE;
        var status = inner.apply(this, arguments);
        if (status === COMPLETE) s.complete.add(s.bound);
        return status;
      };
    });
    // SDL attaches the canvas's picture again each time it binds the framebuffer: the same picture
    // at the same place changes nothing. Anything else attached is asked about again.
    wrap(proto, 'framebufferTexture2D', function (inner) {
      return function (target, attachment, textarget, texture, level) {
        var s = state(this);
        if (s.bound) {
          var now = s.attached.get(s.bound) || new Map();
          var was = now.get(attachment);
          var same = (target === FRAMEBUFFER || target === DRAW_FRAMEBUFFER) && was && was.texture === texture &&
            was.textarget === textarget && was.level === level;
          if (!same) {
            s.complete.delete(s.bound);
            now.set(attachment, { texture: texture, textarget: textarget, level: level });
            s.attached.set(s.bound, now);
          }
        }
        return inner.apply(this, arguments);
      };
    });
    ['framebufferRenderbuffer', 'framebufferTextureLayer'].forEach(function (name) {
      wrap(proto, name, function (inner) {
        return function () {
          var s = state(this);
          if (s.bound) {
            s.complete.delete(s.bound);
            s.attached.delete(s.bound);
          }
          return inner.apply(this, arguments);
        };
      });
    });
    // A picture's storage made anew or anything deleted: every framebuffer is asked again.
    ['texImage2D', 'copyTexImage2D', 'compressedTexImage2D', 'texStorage2D', 'texImage3D', 'texStorage3D',
     'renderbufferStorage', 'renderbufferStorageMultisample', 'deleteTexture', 'deleteRenderbuffer',
     'deleteFramebuffer'].forEach(function (name) {
      wrap(proto, name, function (inner) {
        return function () {
          var s = state(this);
          s.complete.clear();
          s.attached.clear();
          return inner.apply(this, arguments);
        };
      });
    });
  }
  if (typeof WebGLRenderingContext !== 'undefined') remember(WebGLRenderingContext.prototype);
  if (typeof WebGL2RenderingContext !== 'undefined') remember(WebGL2RenderingContext.prototype);
})();
