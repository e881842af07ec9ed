-- Sub-account recycling: the SMS codes of "recycle_get_code" and the records of
-- "recycle_record_add". A record's credit (hs_gold_total) is 3 % of the sub-account's recharges
-- (game_recharges) at the time of recycling, in coins with two decimals; it is also the price of
-- buying the sub-account back, which is possible for 72 hours.

CREATE TABLE recycle_codes (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    uid INTEGER NOT NULL,
    code TEXT NOT NULL,
    issued INTEGER NOT NULL,
    used INTEGER NOT NULL DEFAULT 0,
    -- Wrong codes given for it; it is used up at the fifth.
    tries INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX recycle_codes_user ON recycle_codes (uid);

-- ransomed: the time the sub-account was bought back (0: not); deleted: hidden by its user.
CREATE TABLE recycle_records (
    rid INTEGER PRIMARY KEY AUTOINCREMENT,
    uid INTEGER NOT NULL,
    xh_username TEXT NOT NULL,
    xh_showname TEXT NOT NULL,
    gameid INTEGER NOT NULL,
    rmb_total TEXT NOT NULL,
    hs_gold_total TEXT NOT NULL,
    add_time INTEGER NOT NULL,
    ransomed INTEGER NOT NULL DEFAULT 0,
    deleted INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX recycle_records_user ON recycle_records (uid, add_time);

-- Recycled sub-accounts of demo001 and demo002: one each recycled on 2024-02-29 (within 72 hours
-- of the tests' virtual clock, so it may be bought back there) and one long ago.
INSERT INTO sub_accounts (xh_username, uid, gameid, xh_showname, created, recycled) VALUES
    ('d1xh101e', 10001, 101, '星河小号5', 1700000000, 1709200000),
    ('d1xh202e', 10001, 202, '仙缘小号5', 1700000000, 1706000000),
    ('d2xh102e', 10002, 102, '龙渊小号5', 1700000000, 1709180000),
    ('d2xh201e', 10002, 201, '苍穹小号5', 1700000000, 1705000000);
INSERT INTO recycle_records (uid, xh_username, xh_showname, gameid, rmb_total, hs_gold_total, add_time) VALUES
    (10001, 'd1xh101e', '星河小号5', 101, '648.00', '19.44', 1709200000),
    (10001, 'd1xh202e', '仙缘小号5', 202, '1000.00', '30.00', 1706000000),
    (10002, 'd2xh102e', '龙渊小号5', 102, '328.00', '9.84', 1709180000),
    (10002, 'd2xh201e', '苍穹小号5', 201, '98.00', '2.94', 1705000000);
