/**
 * The Lua scripts of the Redis room store, each one atomic step over these keys:
 *
 * - `bv:instances`: sorted set of instance ids by their last heartbeat (Redis time, ms).
 * - `bv:room:<code>`: hash `instance`, `host`, `expires` of a live room.
 * - `bv:room:<code>:guests`: hash guest id -> instance of the room's guests.
 * - `bv:inst:<id>`: hash `run`, `epoch`: the Redis run (its `run_id`, new at every start of
 *   redis-server) in which the instance last wrote back all it holds, and the number of its
 *   last write. An instance id is new at every start of the instance.
 * - `bv:inst:<id>:rooms`, `bv:inst:<id>:guests` ("<code> <guest id>"), `bv:inst:<id>:conns`
 *   (address key -> live connections): what an instance holds, so that others can remove it.
 * - `bv:conns`: address key -> live connections over all instances.
 * - `bv:limit:<name>:<address key>`: hash `tokens`, `at` of a token bucket.
 * - `bv:sig:<code>`: the room's pub/sub channel; a message is the sending instance's id, a
 *   space and the envelope as JSON.
 *
 * Times that must agree between instances come from Redis's clock (TIME), never the callers'.
 *
 * Every script that changes what an instance holds records the instance's epoch, a count the
 * instance raises with each such write. A heartbeat that finds another run of Redis (restarted
 * empty or from a snapshot) or another epoch (a write lost on the way) tells the instance to
 * write back all it holds; until then a room of that instance admits no guest, since Redis
 * cannot know whether the instance still holds it.
 */

const runId = `local run = string.match(redis.call('INFO', 'server'), 'run_id:(%x+)')`;

/** Records `epoch` as the number of instance `instance`'s last write (both Lua expressions). */
const recordEpoch = (instance: string, epoch: string) =>
  `redis.call('HSET', 'bv:inst:' .. ${instance}, 'epoch', ${epoch})`;

const nowMs = `local clock = redis.call('TIME')
local now = tonumber(clock[1]) * 1000 + math.floor(tonumber(clock[2]) / 1000)`;

/**
 * After a time in which no instance beat (Redis was away or new), instances are not given up
 * for one more lease, so that the live ones can beat again first. Sets `held` to whether
 * that time is still running.
 */
const afterSilence = (leaseArgument: string) => `local lease = tonumber(${leaseArgument})
local held = now < (tonumber(redis.call('GET', 'bv:reap-after')) or 0)`;

/**
 * Heartbeat of ARGV[1] with lease ARGV[2] ms at epoch ARGV[3]: records the beat, removes every
 * instance whose lease ran out with its rooms (announcing their end), guests (announcing them
 * gone) and connection counts. What it announces comes from no instance (an empty sender), so
 * that the instance that runs it hears it too. Answers {known, given up}: known 1 when Redis
 * holds what the instance wrote, 0 when it was new, had been removed, or Redis has lost or
 * rolled back some of its writes (so it must write what it holds back); given up, how many
 * instances it removed.
 */
export const beatScript = `${nowMs}
${runId}
local id, lease = ARGV[1], tonumber(ARGV[2])
if now - (tonumber(redis.call('GET', 'bv:last-beat')) or 0) > lease then
  redis.call('SET', 'bv:reap-after', now + lease)
end
redis.call('SET', 'bv:last-beat', now)
local tags = redis.call('HMGET', 'bv:inst:' .. id, 'run', 'epoch')
local known = redis.call('ZSCORE', 'bv:instances', id) and tags[1] == run and tags[2] == ARGV[3]
redis.call('ZADD', 'bv:instances', now, id)
local expired = {}
if now >= (tonumber(redis.call('GET', 'bv:reap-after')) or 0) then
  expired = redis.call('ZRANGEBYSCORE', 'bv:instances', '-inf', now - lease)
end
for _, dead in ipairs(expired) do
  local base = 'bv:inst:' .. dead
  for _, code in ipairs(redis.call('SMEMBERS', base .. ':rooms')) do
    if redis.call('HGET', 'bv:room:' .. code, 'instance') == dead then
      redis.call('DEL', 'bv:room:' .. code, 'bv:room:' .. code .. ':guests')
      redis.call('PUBLISH', 'bv:sig:' .. code, ' ' .. cjson.encode({t = 'end'}))
    end
  end
  for _, entry in ipairs(redis.call('SMEMBERS', base .. ':guests')) do
    local code, guest = string.match(entry, '^(%S+) (%S+)$')
    if redis.call('HDEL', 'bv:room:' .. code .. ':guests', guest) == 1 then
      redis.call('PUBLISH', 'bv:sig:' .. code, ' ' .. cjson.encode({t = 'left', id = guest}))
    end
  end
  local conns = redis.call('HGETALL', base .. ':conns')
  for i = 1, #conns, 2 do
    if redis.call('HINCRBY', 'bv:conns', conns[i], -tonumber(conns[i + 1])) <= 0 then
      redis.call('HDEL', 'bv:conns', conns[i])
    end
  end
  redis.call('DEL', base, base .. ':rooms', base .. ':guests', base .. ':conns')
  redis.call('ZREM', 'bv:instances', dead)
end
return {known and 1 or 0, #expired}`;

/**
 * Room ARGV[1] with host ARGV[2], expiry ARGV[3], on instance ARGV[4] (epoch ARGV[5]); 0 when
 * the code is taken.
 */
export const openRoomScript = `
${recordEpoch("ARGV[4]", "ARGV[5]")}
if redis.call('EXISTS', 'bv:room:' .. ARGV[1]) == 1 then return 0 end
redis.call('HSET', 'bv:room:' .. ARGV[1], 'instance', ARGV[4], 'host', ARGV[2], 'expires', ARGV[3])
redis.call('SADD', 'bv:inst:' .. ARGV[4] .. ':rooms', ARGV[1])
return 1`;

/** Ends room ARGV[1] when instance ARGV[2] (epoch ARGV[3]) hosts it. */
export const closeRoomScript = `
${recordEpoch("ARGV[2]", "ARGV[3]")}
if redis.call('HGET', 'bv:room:' .. ARGV[1], 'instance') == ARGV[2] then
  redis.call('DEL', 'bv:room:' .. ARGV[1], 'bv:room:' .. ARGV[1] .. ':guests')
end
redis.call('SREM', 'bv:inst:' .. ARGV[2] .. ':rooms', ARGV[1])`;

/**
 * Guest ARGV[2] on instance ARGV[3] joins room ARGV[1] (ARGV[4] "1" when rejoining, ARGV[5] the
 * caller's wall clock for the code's expiry, ARGV[6] the most guests, ARGV[7] the lease, ARGV[8]
 * the joining instance's epoch). A room whose host instance missed its lease, or has not written
 * back what it holds since Redis started, counts as gone. Answers {"ok", expires} or {reason}.
 */
export const joinScript = `${nowMs}
${runId}
${afterSilence("ARGV[7]")}
${recordEpoch("ARGV[3]", "ARGV[8]")}
local room = 'bv:room:' .. ARGV[1]
local fields = redis.call('HMGET', room, 'instance', 'expires')
if not fields[1] then return {'no_session'} end
local beat = redis.call('ZSCORE', 'bv:instances', fields[1])
if not beat or (tonumber(beat) < now - lease and not held) then return {'no_session'} end
if redis.call('HGET', 'bv:inst:' .. fields[1], 'run') ~= run then return {'no_session'} end
if tonumber(ARGV[5]) > tonumber(fields[2]) and ARGV[4] ~= '1' then return {'expired'} end
if redis.call('HLEN', room .. ':guests') >= tonumber(ARGV[6]) then return {'full'} end
redis.call('HSET', room .. ':guests', ARGV[2], ARGV[3])
redis.call('SADD', 'bv:inst:' .. ARGV[3] .. ':guests', ARGV[1] .. ' ' .. ARGV[2])
return {'ok', fields[2]}`;

/** Guest ARGV[2] of room ARGV[1] on instance ARGV[3] (epoch ARGV[4]) has gone. */
export const leaveScript = `
${recordEpoch("ARGV[3]", "ARGV[4]")}
redis.call('HDEL', 'bv:room:' .. ARGV[1] .. ':guests', ARGV[2])
redis.call('SREM', 'bv:inst:' .. ARGV[3] .. ':guests', ARGV[1] .. ' ' .. ARGV[2])`;

/** One token of bucket ARGV[1] (ARGV[2] a minute, bursts of ARGV[3]); 1 taken, 0 none left. */
export const takeScript = `${nowMs}
local key, rate, burst = 'bv:limit:' .. ARGV[1], tonumber(ARGV[2]), tonumber(ARGV[3])
local bucket = redis.call('HMGET', key, 'tokens', 'at')
local tokens = tonumber(bucket[1]) or burst
local at = tonumber(bucket[2]) or now
tokens = math.min(burst, tokens + (now - at) * rate / 60000)
local taken = 0
if tokens >= 1 then tokens = tokens - 1; taken = 1 end
redis.call('HSET', key, 'tokens', tostring(tokens), 'at', now)
-- Forgotten once it would be full again.
redis.call('PEXPIRE', key, math.max(1, math.ceil((burst - tokens) * 60000 / math.max(rate, 1e-9))))
return taken`;

/**
 * Counts a connection of address ARGV[1] on instance ARGV[3] (epoch ARGV[4]) unless ARGV[2] are
 * live.
 */
export const connectScript = `
${recordEpoch("ARGV[3]", "ARGV[4]")}
if (tonumber(redis.call('HGET', 'bv:conns', ARGV[1])) or 0) >= tonumber(ARGV[2]) then return 0 end
redis.call('HINCRBY', 'bv:conns', ARGV[1], 1)
redis.call('HINCRBY', 'bv:inst:' .. ARGV[3] .. ':conns', ARGV[1], 1)
return 1`;

/** A connection of address ARGV[1] on instance ARGV[2] (epoch ARGV[3]) closed. */
export const releaseScript = `
${recordEpoch("ARGV[2]", "ARGV[3]")}
for _, key in ipairs({'bv:conns', 'bv:inst:' .. ARGV[2] .. ':conns'}) do
  if redis.call('HINCRBY', key, ARGV[1], -1) <= 0 then redis.call('HDEL', key, ARGV[1]) end
end`;

/**
 * Writes back what instance ARGV[1] holds (ARGV[2]: JSON {rooms: [[code, host, expires]],
 * guests: [[code, id]], conns: [[key, count]], pending: [[code, id]]}) at epoch ARGV[3], after
 * Redis lost or rolled back some of it, and drops what Redis still lists for it that it no
 * longer holds. A pending entry, a room or guest whose write may be on its way, is kept where
 * Redis has it for this instance and not made up where it has not. Answers the codes that
 * another instance took meanwhile: those rooms are lost.
 */
export const restoreScript = `
${runId}
local id, held = ARGV[1], cjson.decode(ARGV[2])
local base = 'bv:inst:' .. id
local keep = {}
for _, list in ipairs({held.rooms, held.guests, held.pending}) do
  for _, entry in ipairs(list) do keep[entry[1] .. ' ' .. entry[2]] = true end
end
for _, code in ipairs(redis.call('SMEMBERS', base .. ':rooms')) do
  local key = 'bv:room:' .. code
  local room = redis.call('HMGET', key, 'instance', 'host')
  if room[1] == id and not keep[code .. ' ' .. tostring(room[2])] then
    redis.call('DEL', key, key .. ':guests')
    redis.call('PUBLISH', 'bv:sig:' .. code, ' ' .. cjson.encode({t = 'end'}))
  end
end
for _, entry in ipairs(redis.call('SMEMBERS', base .. ':guests')) do
  local code, guest = string.match(entry, '^(%S+) (%S+)$')
  if not keep[entry] and redis.call('HGET', 'bv:room:' .. code .. ':guests', guest) == id then
    redis.call('HDEL', 'bv:room:' .. code .. ':guests', guest)
  end
end
redis.call('DEL', base .. ':rooms', base .. ':guests')
local lost = {}
for _, room in ipairs(held.rooms) do
  local key = 'bv:room:' .. room[1]
  local owner = redis.call('HGET', key, 'instance')
  if owner and owner ~= id then
    table.insert(lost, room[1])
  else
    redis.call('HSET', key, 'instance', id, 'host', room[2], 'expires', room[3])
    redis.call('SADD', base .. ':rooms', room[1])
  end
end
for _, guest in ipairs(held.guests) do
  if redis.call('EXISTS', 'bv:room:' .. guest[1]) == 1 then
    redis.call('HSET', 'bv:room:' .. guest[1] .. ':guests', guest[2], id)
    redis.call('SADD', base .. ':guests', guest[1] .. ' ' .. guest[2])
  end
end
for _, entry in ipairs(held.pending) do
  local key = 'bv:room:' .. entry[1]
  local room = redis.call('HMGET', key, 'instance', 'host')
  if room[1] == id and room[2] == entry[2] then
    redis.call('SADD', base .. ':rooms', entry[1])
  elseif redis.call('HGET', key .. ':guests', entry[2]) == id then
    redis.call('SADD', base .. ':guests', entry[1] .. ' ' .. entry[2])
  end
end
-- The counts Redis has for this instance are taken back before its own are added.
local counted = redis.call('HGETALL', base .. ':conns')
for i = 1, #counted, 2 do
  if redis.call('HINCRBY', 'bv:conns', counted[i], -tonumber(counted[i + 1])) <= 0 then
    redis.call('HDEL', 'bv:conns', counted[i])
  end
end
redis.call('DEL', base .. ':conns')
for _, conn in ipairs(held.conns) do
  redis.call('HINCRBY', 'bv:conns', conn[1], conn[2])
  redis.call('HSET', base .. ':conns', conn[1], conn[2])
end
redis.call('HSET', base, 'run', run, 'epoch', ARGV[3])
return lost`;
