// Compiles one .ksy, given as JSON, with the kaitai-struct-compiler package
// called as a library (its package has no command of its own):
//   node ksc_compile.js PACKAGE_DIR KSY_JSON LANGUAGE OUT_DIR [debug]
// Writes each file the compiler gives into OUT_DIR; on a compile error,
// prints it and exits with status 1. With "debug", the parser records where
// each field starts and ends, and reads only when its _read() is called.
"use strict";
const fs = require("fs");
const path = require("path");

const [packageDir, ksyJson, language, outDir, mode] = process.argv.slice(2);
const KaitaiStructCompiler = require(path.resolve(packageDir));
const compiler = new KaitaiStructCompiler();
const ksy = JSON.parse(fs.readFileSync(ksyJson, "utf8"));
compiler
  .compile(language, ksy, null, mode === "debug")
  .then((files) => {
    for (const [name, text] of Object.entries(files)) {
      fs.writeFileSync(path.join(outDir, name), text);
    }
    console.log("kaitai-struct-compiler " + compiler.version + ": " + Object.keys(files).join(" "));
  })
  .catch((error) => {
    console.error(String(error && error.stack ? error.stack : error));
    process.exit(1);
  });
