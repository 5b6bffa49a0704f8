#pragma once

namespace orv {

// How a record field travels in the flat cloud map.
//   Yes:       written and read back.
//   WriteOnly: written, ignored when read.
//   No:        never written (device-only fields, nested records, lists).
//
// Every persisted record has a static `VisitFields(self, visit)` that calls
// `visit(name, field, sync)` once per field, in declaration order, with the
// field's stored name. Save-file, JSON and cloud-map code walk records only
// through it, so their key sets follow the record.
enum class CloudSync { No, Yes, WriteOnly };

}  // namespace orv
