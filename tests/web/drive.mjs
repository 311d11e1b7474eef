// Drives a program's page in headless Chromium: node drive.mjs URL STEPS,
// STEPS a JSON list of actions on the canvas (canvas pixels, y down):
//   {"click": [x, y]}  {"drag": [x1, y1, x2, y2]}  {"type": "text"}
//   {"key": "Enter"}   {"shot": "file.png"}  {"page": "file.png"}  {"title": "expected"}
//   {"wait": ms}
// ("shot" takes the canvas alone, "page" the whole browser page.)
// After every input it waits until the pictures the program sends have
// stopped coming, so a screenshot shows what the program drew.
// The browser's display: VIREO_PAGE_SCALE its device pixel ratio (default
// 1), VIREO_PAGE_SCHEME its preferred colour scheme ("light", the default,
// or "dark"). With a ratio other than 1 the canvas pixels of the steps are
// the page's device pixels, as the program draws them.
import { chromium } from "playwright-core";

const [url, stepsJson] = process.argv.slice(2);
const steps = JSON.parse(stepsJson);
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  args: ["--no-sandbox", "--disable-gpu"],
});
let failed = false;
try {
  const scale = Number(process.env.VIREO_PAGE_SCALE || "1");
  const page = await browser.newPage({ viewport: { width: 1100, height: 860 }, deviceScaleFactor: scale,
                                       colorScheme: process.env.VIREO_PAGE_SCHEME || "light" });
  await page.goto(url);
  await page.waitForFunction(() => window.vireoStats && window.vireoStats.pictures > 0, null, { timeout: 20000 });
  const canvas = page.locator("#screen");
  // Where a canvas pixel is on the page (the canvas may take another size
  // once the program hears the page's display).
  let box = null, perPixel = 1;
  async function measure() {
    box = await canvas.boundingBox();
    perPixel = box.width / await page.evaluate(() => document.getElementById("screen").width);
  }
  const at = (x, y) => [box.x + (x + 0.5) * perPixel, box.y + (y + 0.5) * perPixel];
  // Quiet: no picture arrived for 300 ms.
  async function settle() {
    let last = -1;
    for (let i = 0; i < 100; ++i) {
      const now = await page.evaluate(() => window.vireoStats.pictures);
      if (now === last) return;
      last = now;
      await page.waitForTimeout(300);
    }
  }
  await settle();
  for (const step of steps) {
    await measure();
    if (step.click) {
      await page.mouse.click(...at(step.click[0], step.click[1]));
    } else if (step.drag) {
      const [x1, y1, x2, y2] = step.drag;
      await page.mouse.move(...at(x1, y1));
      await page.mouse.down();
      for (let i = 1; i <= 8; ++i) await page.mouse.move(...at(x1 + (x2 - x1) * i / 8, y1 + (y2 - y1) * i / 8));
      await page.mouse.up();
    } else if (step.type !== undefined) {
      await page.keyboard.type(step.type, { delay: 20 });
    } else if (step.key) {
      await page.keyboard.press(step.key);
    } else if (step.wait) {
      await page.waitForTimeout(step.wait);
    }
    await settle();
    if (step.shot) {
      await canvas.screenshot({ path: step.shot });
    } else if (step.page) {
      await page.screenshot({ path: step.page });
    } else if (step.title !== undefined) {
      const title = await page.title();
      if (title !== step.title) {
        console.error(`the page's title is "${title}", expected "${step.title}"`);
        failed = true;
      }
    }
  }
  const stats = await page.evaluate(() => window.vireoStats);
  console.log(JSON.stringify(stats));
} catch (error) {
  console.error(String(error));
  failed = true;
} finally {
  await browser.close();
}
process.exit(failed ? 1 : 0);
