// SPDX-License-Identifier: GPL-3.0-or-later
// The old PC's speaker: square-wave tones. The sound starts with the first
// key, as browsers require, and rests after half a second of silence.

export const speaker = {
  audio: null, oscillator: null, gain: null, restTimer: null,
  start() {
    if (this.audio) return;
    const Audio = window.AudioContext || window.webkitAudioContext;
    if (!Audio) return;
    this.audio = new Audio();
    this.oscillator = this.audio.createOscillator();
    this.oscillator.type = 'square';
    this.gain = this.audio.createGain();
    this.gain.gain.value = 0;
    this.oscillator.connect(this.gain).connect(this.audio.destination);
    this.oscillator.start();
  },
  tone(hz) {
    if (!this.audio) return;
    const now = this.audio.currentTime;
    clearTimeout(this.restTimer);
    if (hz > 0) {
      if (this.audio.state === 'suspended') this.audio.resume();
      this.oscillator.frequency.setValueAtTime(hz, now);
      this.gain.gain.setValueAtTime(0.06, now);
    } else {
      this.gain.gain.setValueAtTime(0, now);
      this.restTimer = setTimeout(() => this.audio.suspend(), 500);
    }
  },
};
