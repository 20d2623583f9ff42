-- All that a test uses, in one table. docs/testing.md describes it.
local t = require "testing.state"

require "testing.assertions"
require "testing.declarations"
require "testing.driving"
require "testing.errors"

return t
