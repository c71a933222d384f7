// Serves build/web/ on 127.0.0.1 (make serve-web). PORT picks the port (default 8080; 0: any free one).
// Also used by the browser test, which starts it on a free port.
"use strict";
const http = require("http");
const fs = require("fs");
const path = require("path");

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".svg": "image/svg+xml", ".png": "image/png",
};

function startServer(root, port) {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, "http://127.0.0.1");
    const rel = decodeURIComponent(url.pathname === "/" ? "/index.html" : url.pathname);
    const file = path.join(root, path.normalize(rel));
    if (!file.startsWith(root + path.sep)) {
      res.writeHead(403).end("forbidden");
      return;
    }
    fs.readFile(file, (err, body) => {
      if (err) {
        res.writeHead(404, { "Content-Type": "text/plain" }).end("not found: " + rel);
        return;
      }
      res.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream",
        "Cache-Control": "no-cache" });
      res.end(body);
    });
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", () => resolve(server));
  });
}

module.exports = { startServer };

if (require.main === module) {
  const root = path.resolve(process.argv[2] || path.join(__dirname, "..", "build", "web"));
  if (!fs.existsSync(path.join(root, "index.html"))) {
    console.error(`web-serve: ${root}/index.html is missing; run make web first`);
    process.exit(1);
  }
  const port = process.env.PORT === undefined ? 8080 : Number(process.env.PORT);
  startServer(root, port).then((server) => {
    console.log(`Rig Rumble: http://127.0.0.1:${server.address().port}/  (Ctrl-C stops)`);
  }, (err) => {
    console.error(`web-serve: cannot listen on 127.0.0.1:${port} (${err.code || err.message}); try PORT=0`);
    process.exit(1);
  });
}
