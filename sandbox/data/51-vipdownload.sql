-- Member downloads ("ios_vip_download"): packages signed per device, queued per game. A user
-- asking for a game joins that game's queue once; while packages ahead of it are not ready it
-- waits ("queue_count" = how many), at the head it is prepared, and once its package is
-- marked ready it gets the install link. A device without a UDID is asked to verify first.
-- Answers scripted per user and game (vip_download_answers, taken in order, each once) come
-- before that: the test switch for states the queue does not reach by itself.

CREATE TABLE vip_download_queue (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    uid INTEGER NOT NULL,
    gameid TEXT NOT NULL,
    ready INTEGER NOT NULL DEFAULT 0,
    -- The install link once ready; empty: the sample manifest on the web host.
    down_url TEXT NOT NULL DEFAULT '',
    UNIQUE (uid, gameid)
);
-- Four members already wait for game 101's package.
INSERT INTO vip_download_queue (uid, gameid) VALUES (10003, '101'), (10004, '101'), (10005, '101'), (10006, '101');

CREATE TABLE vip_download_answers (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    uid INTEGER NOT NULL,
    gameid TEXT NOT NULL,
    state TEXT NOT NULL,
    msg TEXT NOT NULL DEFAULT '',
    -- The whole "data" object as JSON text; host placeholders are expanded.
    data TEXT NOT NULL DEFAULT '{}'
);
