// The page the web backend serves: a canvas showing the desktop, its
// script drawing the pictures the program sends and sending back the
// mouse and keys. It talks only to the server it came from.
#include "web_backend.h"

namespace vireo::detail::web {

// The script reads the token from its own address and repeats it when opening the socket, where
// judgeRequest checks it again. It sends no input until a "drive" message arrives. A binary
// message is a picture: byte 0 is 1, x and y are big-endian 16-bit numbers at bytes 1 and 3, and
// the PNG starts at byte 9. Decoding is asynchronous, so the drawn promise chain keeps pictures in
// order. The text messages must keep to the verbs, field counts and ranges of parseInput, and the
// key names to namedKeys. The included file must itself expand to string literals, as it sits
// between two of them.
const char* const kPage = R"PAGE(<!doctype html>
<html><head><meta charset="utf-8"><title>Vireo</title>
<style>
html, body { margin: 0; background: #24282c; color: #eee; font: 14px sans-serif; }
#screen { display: block; margin: 8px auto; outline: none; }
#note { position: fixed; top: 0; left: 0; right: 0; padding: 6px 10px; background: #8a2b2b; display: none; }
</style></head>
<body><div id="note"></div><canvas id="screen" width="1024" height="768" tabindex="0" role="application"
 aria-label="Desktop"><div id="access"></div><div id="announce" role="log" aria-live="polite"></div></canvas>
<script>
"use strict";
const canvas = document.getElementById("screen");
const context = canvas.getContext("2d");
const note = document.getElementById("note");
const token = new URLSearchParams(location.search).get("token") || "";
const socket = new WebSocket("ws://" + location.host + "/?token=" + encodeURIComponent(token), "vireo");
socket.binaryType = "arraybuffer";
let driving = false, audio = null, drawn = Promise.resolve();
// Figures for tests and the curious: pictures drawn and bytes received.
window.vireoStats = { pictures: 0, bytes: 0 };

function say(text) { note.textContent = text; note.style.display = text ? "block" : "none"; }

socket.onmessage = (event) => {
  if (typeof event.data !== "string") {
    const view = new DataView(event.data);
    if (view.byteLength < 9 || view.getUint8(0) !== 1) return;
    const x = view.getUint16(1), y = view.getUint16(3);
    const png = new Blob([new Uint8Array(event.data, 9)], { type: "image/png" });
    window.vireoStats.bytes += view.byteLength;
    // Pictures are drawn in the order they came.
    drawn = drawn.then(() => createImageBitmap(png)).then((bitmap) => {
      context.drawImage(bitmap, x, y);
      bitmap.close();
      window.vireoStats.pictures += 1;
    }).catch(() => {});
    return;
  }
  const message = JSON.parse(event.data);
  if (message.t === "drive") {
    driving = true;
    canvas.width = message.w;
    canvas.height = message.h;
    fitCanvas();
    say("");
    canvas.focus();
    sendDisplay();
  } else if (message.t === "busy") {
    say("Another page is driving this program: this one shows nothing and sends nothing.");
  } else if (message.t === "title") {
    document.title = message.v;
  } else if (message.t === "pointer") {
    canvas.style.cursor = message.url ? `url(${message.url}) ${message.x} ${message.y}, default` : "default";
  } else if (message.t === "beep") {
    beep(message.f, message.ms);
  }
};
socket.onclose = () => { driving = false; say("The connection to the program has closed."); };

function send(text) { if (driving && socket.readyState === WebSocket.OPEN) socket.send(text); }
// One canvas pixel on one pixel of the screen: the program draws at the
// page's pixel density (its display scale) and is shown unscaled.
function fitCanvas() {
  canvas.style.width = (canvas.width / devicePixelRatio) + "px";
  canvas.style.height = (canvas.height / devicePixelRatio) + "px";
}
// The page's density and colour scheme, told when driving starts and
// whenever either changes (zoom, another screen, the system's setting).
const darkQuery = matchMedia("(prefers-color-scheme: dark)");
let densityQuery = null;
function sendDisplay() {
  send(`s ${Math.max(25, Math.min(1000, Math.round(devicePixelRatio * 100)))} ${darkQuery.matches ? 1 : 0}`);
  if (densityQuery) densityQuery.removeEventListener("change", densityChanged);
  densityQuery = matchMedia(`(resolution: ${devicePixelRatio}dppx)`);
  densityQuery.addEventListener("change", densityChanged);
}
function densityChanged() { fitCanvas(); sendDisplay(); }
darkQuery.addEventListener("change", sendDisplay);
function modifiers(e) { return (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0); }
function position(e) {
  const r = canvas.getBoundingClientRect();
  const x = Math.floor((e.clientX - r.left) * canvas.width / r.width);
  const y = Math.floor((e.clientY - r.top) * canvas.height / r.height);
  return [Math.max(0, Math.min(canvas.width - 1, x)), Math.max(0, Math.min(canvas.height - 1, y))];
}
// The browser's buttons 0, 1, 2 (left, middle, right) are Vireo's 1, 3, 2.
const buttons = { 0: 1, 1: 3, 2: 2 };
// Sound may start only after the user did something on the page.
function gesture() {
  if (audio === null) { try { audio = new AudioContext(); } catch (_) { audio = false; } }
}
function beep(frequency, milliseconds) {
  if (!audio) return;
  const tone = audio.createOscillator(), gain = audio.createGain();
  tone.frequency.value = frequency;
  gain.gain.value = 0.1;
  tone.connect(gain).connect(audio.destination);
  tone.start();
  tone.stop(audio.currentTime + milliseconds / 1000);
}

canvas.addEventListener("mousemove", (e) => { const [x, y] = position(e); send(`m ${x} ${y}`); });
canvas.addEventListener("mousedown", (e) => {
  gesture();
  canvas.focus();
  const b = buttons[e.button];
  if (!b) return;
  e.preventDefault();
  const [x, y] = position(e);
  send(`d ${b} ${x} ${y} ${modifiers(e)}`);
});
window.addEventListener("mouseup", (e) => {
  const b = buttons[e.button];
  if (!b) return;
  const [x, y] = position(e);
  send(`u ${b} ${x} ${y} ${modifiers(e)}`);
});
canvas.addEventListener("contextmenu", (e) => e.preventDefault());
canvas.addEventListener("wheel", (e) => {
  e.preventDefault();
  const notches = e.deltaY < 0 ? 1 : e.deltaY > 0 ? -1 : 0;
  if (notches === 0) return;
  const [x, y] = position(e);
  send(`w ${notches} ${x} ${y} ${modifiers(e)}`);
}, { passive: false });

const named = new Set(["Enter", "Tab", "Escape", "Backspace", "Space", "ArrowLeft", "ArrowRight", "ArrowUp",
  "ArrowDown", "Home", "End", "PageUp", "PageDown", "Insert", "Delete", "ContextMenu", "Shift", "Control", "Alt",
  "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"]);
function key(e, down) {
  const name = e.key === " " ? "Space" : e.key;
  const m = modifiers(e), r = e.repeat ? 1 : 0;
  if (named.has(name)) {
    e.preventDefault();
    send(down ? `kd ${name} ${m} ${r}` : `ku ${name} ${m}`);
  } else if (name.length === 1 && name.charCodeAt(0) >= 1 && name.charCodeAt(0) <= 255) {
    e.preventDefault();
    const code = name.charCodeAt(0);
    send(down ? `cd ${code} ${m} ${r}` : `cu ${code} ${m}`);
  }
}
canvas.addEventListener("keydown", (e) => { gesture(); key(e, true); });
canvas.addEventListener("keyup", (e) => key(e, false));
</script>
<script>)PAGE"
#include "web_access_script.inc"
    R"PAGE(</script></body></html>
)PAGE";

}  // namespace vireo::detail::web
