// The page's memory of complete framebuffers (web/webgl.js), on a stand-in WebGL context that
// counts the questions reaching it: asked once while SDL binds the canvas's framebuffer and
// attaches the same picture again, asked again whenever the answer may have changed, and an
// incomplete framebuffer never taken as complete.
'use strict';

const fs = require('fs');
const path = require('path');
const vm = require('vm');

const COMPLETE = 0x8CD5, INCOMPLETE = 0x8CD6, FRAMEBUFFER = 0x8D40, TEXTURE_2D = 0x0DE1, COLOR0 = 0x8CE0;

// A context whose framebuffers are complete unless `broken` says otherwise.
function standIn() {
  class WebGLRenderingContext {
    constructor() { this.asked = 0; this.broken = false; this.lost = false; }
    bindFramebuffer() {}
    framebufferTexture2D() {}
    framebufferRenderbuffer() {}
    texImage2D() {}
    deleteTexture() {}
    deleteFramebuffer() {}
    isContextLost() { return this.lost; }
    checkFramebufferStatus() { this.asked++; return this.broken ? INCOMPLETE : COMPLETE; }
  }
  const sandbox = { WebGLRenderingContext };
  vm.runInNewContext(fs.readFileSync(path.join(__dirname, '..', '..', 'web', 'webgl.js'), 'utf8'), sandbox);
  return new WebGLRenderingContext();
}

// SDL's way into the canvas's framebuffer: bind it, attach the picture, ask.
function drawInto(gl, fb, tex) {
  gl.bindFramebuffer(FRAMEBUFFER, fb);
  gl.framebufferTexture2D(FRAMEBUFFER, COLOR0, TEXTURE_2D, tex, 0);
  return gl.checkFramebufferStatus(FRAMEBUFFER);
}

// Each case: what happens between two draws into one framebuffer with one picture, and how many
// questions reach the context in all.
const cases = [
  { name: 'nothing between', between: () => {}, asked: 1 },
  { name: 'the window drawn between', between: (gl) => gl.bindFramebuffer(FRAMEBUFFER, null), asked: 1 },
  { name: 'another picture attached', between: (gl, o) => drawInto(gl, o.fb, o.otherTex), asked: 3 },
  { name: 'a picture\'s storage made anew', between: (gl) => gl.texImage2D(), asked: 2 },
  { name: 'a picture deleted', between: (gl) => gl.deleteTexture(), asked: 2 },
  { name: 'a renderbuffer attached', between: (gl) => gl.framebufferRenderbuffer(), asked: 2 },
  { name: 'the context lost', between: (gl) => { gl.lost = true; }, asked: 2 },
];

function run(check) {
  for (const c of cases) {
    const gl = standIn();
    const o = { fb: {}, tex: {}, otherTex: {} };
    const first = drawInto(gl, o.fb, o.tex);
    c.between(gl, o);
    const second = drawInto(gl, o.fb, o.tex);
    check(`framebuffer memory: ${c.name}`, first === COMPLETE && second === COMPLETE && gl.asked === c.asked,
          `asked ${gl.asked} times, answers ${first.toString(16)} ${second.toString(16)}`);
  }
  // An incomplete framebuffer is asked about every time, and never remembered as complete.
  const gl = standIn();
  gl.broken = true;
  const fb = {}, tex = {};
  const answers = [drawInto(gl, fb, tex), drawInto(gl, fb, tex)];
  gl.broken = false;
  answers.push(drawInto(gl, fb, tex), drawInto(gl, fb, tex));
  check('framebuffer memory: an incomplete framebuffer is asked about until it is complete',
        answers.join() === [INCOMPLETE, INCOMPLETE, COMPLETE, COMPLETE].join() && gl.asked === 3, `${answers.map((a) => a.toString(16))}, asked ${gl.asked} times`);
  // The default framebuffer (the window) is never answered from memory.
  const win = standIn();
  win.bindFramebuffer(FRAMEBUFFER, null);
  win.checkFramebufferStatus(FRAMEBUFFER);
  win.checkFramebufferStatus(FRAMEBUFFER);
  check('framebuffer memory: the window\'s framebuffer is always asked', win.asked === 2, `asked ${win.asked} times`);
}

module.exports = { run };
