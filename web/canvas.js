// SPDX-License-Identifier: GPL-3.0-or-later
// The picture: the program's frames on the canvas, as large as the room
// left for it at the old monitor's 4:3, and full screen.

export function createCanvas(canvas, stage) {
  const context = canvas.getContext('2d');
  function fit() {
    const width = Math.floor(Math.min(stage.clientWidth, stage.clientHeight * 4 / 3));
    canvas.style.width = `${width}px`;
    canvas.style.height = `${Math.floor(width * 3 / 4)}px`;
  }
  new ResizeObserver(fit).observe(stage);
  return {
    fit,
    present(rgba, width, height) {
      if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
      }
      context.putImageData(new ImageData(new Uint8ClampedArray(rgba), width, height), 0, 0);
    },
    // The picture alone fills the screen, or the page with the on-screen
    // keys beside it while they show, so a pupil without a keyboard keeps them.
    toggleFullScreen(withKeys) {
      if (document.fullscreenElement) document.exitFullscreen();
      else (withKeys ? document.documentElement : canvas).requestFullscreen();
    },
  };
}
