// Starts a local S3-compatible store for tests: `node serve.js DIRECTORY BUCKET`.
// Listens on a free 127.0.0.1 port, prints "listening PORT" and serves until terminated.
// Requests must be signed (signature version 2) with access key and secret "S3RVER".
'use strict';
const S3rver = require('s3rver');

const [directory, bucket] = process.argv.slice(2);
if (!directory || !bucket) {
  console.error('usage: node serve.js DIRECTORY BUCKET');
  process.exit(2);
}
const server = new S3rver({
  address: '127.0.0.1',
  port: 0,
  silent: true,
  directory,
  configureBuckets: [{ name: bucket }],
});
server.run().then(
  (address) => console.log(`listening ${address.port}`),
  (error) => {
    console.error(error.message);
    process.exit(1);
  },
);
for (const signal of ['SIGTERM', 'SIGINT']) {
  process.on(signal, () => server.close().finally(() => process.exit(0)));
}
