// The browser build in headless Chromium (make test-web): the page loads, a headless autoplay prints the
// same match lines as the desktop build, the tutorial's first steps are played by touch, the menu and a
// fight are drawn, and the save is still there after a reload. Screenshots go to RR_WEB_SHOTS.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const { execFileSync } = require("child_process");
const puppeteer = require("puppeteer-core");
const { startServer } = require("../../tools/web-serve.cjs");

const root = path.resolve(__dirname, "..", "..");
const webDir = path.join(root, "build", "web");
const shots = path.resolve(process.env.RR_WEB_SHOTS || path.join(root, "build", "web-test"));
const chromium = process.env.RR_CHROMIUM;
const native = process.env.RR_NATIVE;
let failures = 0;

function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failures++;
}

// A Chromium screenshot (8-bit RGB or RGBA, not interlaced) as { width, height, at(x, y) -> [r, g, b] }.
function decodePng(buf) {
  let pos = 8, width = 0, height = 0, channels = 0;
  const idat = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos), type = buf.toString("ascii", pos + 4, pos + 8);
    const data = buf.subarray(pos + 8, pos + 8 + len);
    if (type === "IHDR") {
      width = data.readUInt32BE(0); height = data.readUInt32BE(4);
      channels = { 2: 3, 6: 4 }[data[9]];
      if (data[8] !== 8 || !channels || data[12] !== 0) throw new Error("unexpected PNG format");
    } else if (type === "IDAT") idat.push(data);
    pos += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat)), stride = width * channels;
  const px = Buffer.alloc(height * stride);
  for (let y = 0; y < height; y++) {
    const f = raw[y * (stride + 1)], line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= channels ? px[y * stride + x - channels] : 0, b = y > 0 ? px[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? px[(y - 1) * stride + x - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const pred = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][f];
      px[y * stride + x] = (line[x] + pred) & 255;
    }
  }
  return { width, height, at: (x, y) => { const i = Math.round(y) * stride + Math.round(x) * channels; return [px[i], px[i + 1], px[i + 2]]; } };
}

// Screen positions of a point of the game's 9:16 column, given as fractions of its width and height.
function inColumn(vp, fx, fy) {
  const w = Math.min(vp.width, vp.height * 9 / 16), h = w * 16 / 9;
  return { x: (vp.width - w) / 2 + fx * w, y: (vp.height - h) / 2 + fy * h };
}

// The colour at a point of the column, averaged over a few pixels, from a fresh screenshot.
async function colourAt(page, vp, fx, fy, file) {
  const png = decodePng(await page.screenshot(file ? { path: file } : {}));
  const scale = png.width / vp.width, p = inColumn(vp, fx, fy), sum = [0, 0, 0];
  for (const [dx, dy] of [[0, 0], [-2, 0], [2, 0], [0, -2], [0, 2]]) {
    png.at((p.x + dx) * scale, (p.y + dy) * scale).forEach((v, i) => { sum[i] += v / 5; });
  }
  return sum.map(Math.round);
}
const greenish = (c) => c[1] > c[0] + 40 && c[1] > c[2] + 40;
const differs = (a, b) => Math.abs(a[0] - b[0]) + Math.abs(a[1] - b[1]) + Math.abs(a[2] - b[2]) > 60;

async function frames(page, n) {
  const target = (await page.evaluate(() => window.rrStats.frames)) + n;
  await page.waitForFunction((t) => window.rrStats.frames >= t || window.rrStats.error, { timeout: 60000 }, target);
}

async function open(context, base, query, vp, touch) {
  const page = await context.newPage();
  await page.setViewport({ width: vp.width, height: vp.height, deviceScaleFactor: vp.dpr || 1, isMobile: touch, hasTouch: touch });
  page.on("pageerror", (e) => console.log(`page error: ${e.message}`));
  await page.goto(base + query, { waitUntil: "load" });
  return page;
}

// A press held over a few frames, then the release: the game sees both, however slow the frames come.
async function tap(page, vp, touch, fx, fy) {
  const p = inColumn(vp, fx, fy);
  if (touch) await page.touchscreen.touchStart(p.x, p.y);
  else { await page.mouse.move(p.x, p.y); await page.mouse.down(); }
  await frames(page, 3);
  if (touch) await page.touchscreen.touchEnd(); else await page.mouse.up();
  await frames(page, 30);
}

// Press at one point of the column, move to another over several frames; `midway` runs while held.
async function drag(page, vp, touch, from, to, midway) {
  const a = inColumn(vp, ...from), b = inColumn(vp, ...to);
  if (touch) await page.touchscreen.touchStart(a.x, a.y);
  else { await page.mouse.move(a.x, a.y); await page.mouse.down(); }
  await frames(page, 6);
  for (let i = 1; i <= 10; i++) {
    const x = a.x + (b.x - a.x) * i / 10, y = a.y + (b.y - a.y) * i / 10;
    if (touch) await page.touchscreen.touchMove(x, y); else await page.mouse.move(x, y);
    await frames(page, 2);
  }
  await midway();
  if (touch) await page.touchscreen.touchEnd(); else await page.mouse.up();
  await frames(page, 30);
}

// Reads the save's files as the game sees them (the folder the page loaded from browser storage).
const saveText = (page) => page.evaluate(() => {
  let text = "";
  for (const f of ["save.db", "save.db-wal"]) {
    try { text += new TextDecoder("latin1").decode(FS.readFile("/data/rigrumble/" + f)); } catch (e) { /* absent */ }
  }
  return text;
});
const persisted = (page, n) => page.waitForFunction((k) => (Module.rrPersisted || 0) >= k, { timeout: 30000 }, n);

const buy = [0.249, 0.949], play = [0.5, 0.757], fight = [0.73, 0.949], gotIt = [0.777, 0.597];
const traySlot = [0.164, 0.807], gridCell = [0.43, 0.5], litCell = [0.232, 0.345];
const tray = [0.05, 0.76, 0.70, 0.86];  // the tray's three slots: left, top, right, bottom
const coins = [0.76, 0.265, 0.96, 0.295];  // the coin counter

// The share of the pixels in a rectangle of the column (fractions) that differ between two screenshots.
function changed(a, b, vp, rect) {
  const scale = a.width / vp.width, p = inColumn(vp, rect[0], rect[1]), q = inColumn(vp, rect[2], rect[3]);
  let n = 0, diff = 0;
  for (let y = p.y * scale; y < q.y * scale; y += 3) {
    for (let x = p.x * scale; x < q.x * scale; x += 3, n++) {
      if (differs(a.at(x, y), b.at(x, y))) diff++;
    }
  }
  return diff / Math.max(1, n);
}
const screenshot = async (page, file) => decodePng(await page.screenshot(file ? { path: file } : {}));

// Frames a second over three seconds of the page running.
async function frameRate(page) {
  const t = Date.now(), f = await page.evaluate(() => window.rrStats.frames);
  await new Promise((r) => setTimeout(r, 3000));
  return ((await page.evaluate(() => window.rrStats.frames)) - f) / ((Date.now() - t) / 1000);
}

// Menu, round setup mid-drag and fight of a player past the tutorial, at one window size.
async function playThrough(context, base, vp, touch, tag) {
  const page = await open(context, base, "", vp, touch);
  await frames(page, 120);
  const menu = await colourAt(page, vp, ...play, path.join(shots, `menu-${tag}.png`));
  check(greenish(menu), `${tag}: the menu shows the green PLAY button (${menu})`);
  const first = await page.evaluate(() => window.rrStats.firstFrameMs);
  console.log(`  ${tag}: first frame ${Math.round(first)} ms after the page started loading; ${(await frameRate(page)).toFixed(1)} frames/s on the menu`);
  await tap(page, vp, touch, ...play);
  await frames(page, 150);
  const empty = await screenshot(page);
  await tap(page, vp, touch, ...buy);
  await frames(page, 90);
  const full = await screenshot(page);
  const share = changed(empty, full, vp, tray), paid = changed(empty, full, vp, coins);
  check(share > 0.01 && paid > 0.03,
    `${tag}: BUY pays and puts a piece in the tray (${(100 * paid).toFixed(1)} % of the coins, ${(100 * share).toFixed(1)} % of the tray changed)`);
  await drag(page, vp, touch, traySlot, gridCell, async () => {
    await page.screenshot({ path: path.join(shots, `setup-drag-${tag}.png`) });
  });
  const setup = await colourAt(page, vp, ...buy);
  await tap(page, vp, touch, ...fight);
  // A round's fight is short: a look two seconds in (of real time, which is the game's) finds it on.
  await new Promise((r) => setTimeout(r, 2000));
  await frames(page, 10);
  const fighting = await colourAt(page, vp, ...buy, path.join(shots, `fight-${tag}.png`));
  check(differs(setup, fighting), `${tag}: FIGHT leaves the round setup (${setup} -> ${fighting})`);
  await page.close();
}

async function main() {
  fs.mkdirSync(shots, { recursive: true });
  const server = await startServer(webDir, 0);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), "rigrumble-chromium-"));
  const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", "--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true, userDataDir, args, protocolTimeout: 300000 });
  const phone = { width: 390, height: 844, dpr: 3 }, desk = { width: 1280, height: 720, dpr: 1 };
  try {
    // 1. The headless autoplay in the page prints the desktop build's match lines.
    const wanted = execFileSync(native, ["--headless", "--autoplay", "2", "--seed", "7", "--data-dir",
      fs.mkdtempSync(path.join(os.tmpdir(), "rigrumble-native-"))], { encoding: "utf8" }).split("\n");
    const career = await browser.createBrowserContext();
    const t0 = Date.now();
    const auto = await open(career, base, "?args=--headless --autoplay 2 --seed 7", desk, false);
    await auto.waitForFunction(() => window.rrStats.lines.some((l) => l.startsWith("autoplay:")) || window.rrStats.error,
      { timeout: 240000 });
    const lines = await auto.evaluate(() => window.rrStats.lines);
    const matches = (ls) => ls.filter((l) => /^match \d+:/.test(l));
    check(matches(lines).length === 2 && JSON.stringify(matches(lines)) === JSON.stringify(matches(wanted)),
      `autoplay in the page prints the desktop build's match lines:\n    ${matches(lines).join("\n    ")}`);
    console.log(`  page:    ${lines.find((l) => l.startsWith("autoplay:"))}  (${Date.now() - t0} ms with the load)`);
    console.log(`  desktop: ${wanted.find((l) => l.startsWith("autoplay:"))}`);
    await persisted(auto, 1);
    await auto.close();

    // 2. That career in the window: menu, round setup, fight; phone (touch) and desktop (mouse).
    await playThrough(career, base, phone, true, "390x844");
    await playThrough(career, base, desk, false, "1280x720");

    // 3. A new player: the tutorial's first steps by touch, then a reload keeps the save.
    const fresh = await browser.createBrowserContext();
    const page = await open(fresh, base, "", phone, true);
    await frames(page, 150);
    const bubble = await colourAt(page, phone, ...gotIt, path.join(shots, "tutorial-390x844.png"));
    check(greenish(bubble), `the tutorial opens with its green "Got it!" button (${bubble})`);
    await tap(page, phone, true, ...gotIt);
    await frames(page, 60);
    let before = await screenshot(page);
    await tap(page, phone, true, ...buy);
    await frames(page, 90);
    let after = await screenshot(page, path.join(shots, "tutorial-buy-390x844.png"));
    const bought = changed(before, after, phone, tray);
    check(bought > 0.02, `a tap on BUY in the tutorial puts a piece in the tray (${(100 * bought).toFixed(1)} % of it changed)`);
    // "Drag it onto the lit cell": the piece leaves the tray for the cell under the gun.
    before = after;
    await drag(page, phone, true, traySlot, litCell, async () => {});
    await frames(page, 60);
    after = await screenshot(page, path.join(shots, "tutorial-placed-390x844.png"));
    const left = changed(before, after, phone, [0.1, 0.78, 0.22, 0.84]);
    const placed = changed(before, after, phone, [litCell[0] - 0.03, litCell[1] - 0.015, litCell[0] + 0.03, litCell[1] + 0.015]);
    check(left > 0.2 && placed > 0.2, `a drag by touch puts the piece on the lit cell (tray ${(100 * left).toFixed(0)} %, cell ${(100 * placed).toFixed(0)} % changed)`);
    // Hiding the tab saves; the name is in the save.
    await page.evaluate(() => { Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
      Object.defineProperty(document, "hidden", { value: true, configurable: true });
      document.dispatchEvent(new Event("visibilitychange")); });
    await persisted(page, 1);
    const named = (await saveText(page)).match(/Player_\d+/);
    check(named !== null, `the save holds the player's name (${named && named[0]})`);
    await page.reload({ waitUntil: "load" });
    await frames(page, 60);
    const reloaded = await saveText(page);
    check(named !== null && reloaded.includes(named[0]), "after a reload the save is still there");
    await page.close();

    // 4. A download that fails is a message on the page, not a blank canvas.
    const broken = await (await browser.createBrowserContext()).newPage();
    await broken.setRequestInterception(true);
    broken.on("request", (r) => (r.url().endsWith(".data") ? r.respond({ status: 404, body: "" }) : r.continue()));
    await broken.goto(base, { waitUntil: "load" });
    await broken.waitForFunction(() => window.rrStats.error, { timeout: 30000 });
    const message = await broken.evaluate(() => getComputedStyle(document.getElementById("cover")).display !== "none" &&
      document.getElementById("status").textContent);
    await broken.screenshot({ path: path.join(shots, "failure-390x844.png") });
    check(typeof message === "string" && /could not start: .*rigrumble\.data/.test(message),
      `a failed download says so on the page ("${message}")`);
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(userDataDir, { recursive: true, force: true });
  }
  console.log(failures ? `test-web: ${failures} check(s) failed` : `test-web: all checks passed; screenshots in ${shots}`);
  process.exit(failures ? 1 : 0);
}

main().catch((e) => { console.error(`test-web: ${e.stack || e}`); process.exit(1); });
