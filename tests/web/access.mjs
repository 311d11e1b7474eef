// Reads a program's page as a screen reader does, through the browser's
// own accessibility interface (the DevTools protocol's full accessibility
// tree, not the page's DOM): node access.mjs URL STEPS, STEPS a JSON list
// of actions on the canvas (canvas pixels, y down):
//   {"click": [x, y]}  {"drag": [x1, y1, x2, y2], "button": "right"}  {"key": "ArrowDown"}
//   {"tree": "file.json"}   writes the accessibility tree: every node with its
//                           role, name, properties, children and DOM node
// After every step it waits until the pictures and the accessibility
// messages the program sends have stopped coming.
import { writeFileSync } from "node:fs";
import { chromium } from "playwright-core";

const [url, stepsJson] = process.argv.slice(2);
const steps = JSON.parse(stepsJson);
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  args: ["--no-sandbox", "--disable-gpu"],
});
let failed = false;
try {
  const page = await browser.newPage({ viewport: { width: 1100, height: 860 }, deviceScaleFactor: 1 });
  await page.goto(url);
  await page.waitForFunction(() => window.vireoStats && window.vireoStats.pictures > 0 &&
    window.vireoAccessStats && window.vireoAccessStats.messages > 0, null, { timeout: 20000 });
  const box = await page.locator("#screen").boundingBox();
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Accessibility.enable");
  // Quiet: neither a picture nor an accessibility message for 300 ms.
  async function settle() {
    let last = "";
    for (let i = 0; i < 100; ++i) {
      const now = await page.evaluate(() => `${window.vireoStats.pictures}/${window.vireoAccessStats.messages}`);
      if (now === last) return;
      last = now;
      await page.waitForTimeout(300);
    }
  }
  const at = (x, y) => [box.x + x + 0.5, box.y + y + 0.5];
  for (const step of steps) {
    if (step.click) {
      await page.mouse.click(...at(...step.click));
    } else if (step.drag) {
      const [x1, y1, x2, y2] = step.drag;
      const button = step.button || "left";
      await page.mouse.move(...at(x1, y1));
      await page.mouse.down({ button });
      for (let i = 1; i <= 8; ++i) await page.mouse.move(...at(x1 + (x2 - x1) * i / 8, y1 + (y2 - y1) * i / 8));
      await page.mouse.up({ button });
    } else if (step.key) {
      await page.keyboard.press(step.key);
    }
    await settle();
    if (step.tree) {
      const { nodes } = await cdp.send("Accessibility.getFullAXTree");
      const tree = nodes.map((n) => ({
        id: n.nodeId,
        parent: n.parentId || null,
        children: n.childIds || [],
        ignored: !!n.ignored,
        role: n.role ? n.role.value : "",
        name: n.name ? n.name.value : "",
        dom: n.backendDOMNodeId || null,
        properties: Object.fromEntries((n.properties || []).map((p) => [p.name,
          p.value.relatedNodes ? p.value.relatedNodes.map((r) => r.backendDOMNodeId) : p.value.value])),
      }));
      writeFileSync(step.tree, JSON.stringify(tree));
    }
  }
} catch (error) {
  console.error(String(error));
  failed = true;
} finally {
  await browser.close();
}
process.exit(failed ? 1 : 0);
