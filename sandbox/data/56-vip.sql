-- Members of the PLUS membership. endtime (E) ends the membership, endtime_vip (V) its higher
-- kind: kind 2 while now < V, kind 1 while V < now < E. The seeded dates hold for the tests'
-- clock (2024-03-01) and the real one: demo002 kind 2, demo004 kind 1, demo003 none.
INSERT INTO users (uid, username, password_hash, mobile, real_name, idcard, nickname, tgid, coins, level, integral, chongzhi)
VALUES (10007, 'demo003',
    'pbkdf2-sha256$10000$c3d662e72e86033b173b65f6df35c1a9$877305467f6411fe4819d04be2f1587ef3992859e27135e4d8a085c12d5cdbfa',
    '13800138003', '李四', '110105199001010037', '新会员', '1001', '20.00', 2, 100, '0');
INSERT INTO users (uid, username, password_hash, mobile, real_name, idcard, nickname, tgid, coins, level, integral, chongzhi,
    vip_show_2, vip_level)
VALUES (10008, 'demo004',
    'pbkdf2-sha256$10000$5b8e0de0314191847044d98d0c196671$d42c7ff651765654f6778c9ad0a9c56af4c82c24ca42c0e8a6ad8fdc9e51368e',
    '13800138004', '王五', '110105198505050051', '普通会员', '1001', '50.00', 4, 800, '200', 1, 1);

CREATE TABLE vip_members (
    uid INTEGER PRIMARY KEY,
    endtime INTEGER NOT NULL,
    endtime_vip INTEGER NOT NULL
);
INSERT INTO vip_members (uid, endtime, endtime_vip) VALUES
    (10002, 1893456000, 1893456000),
    (10008, 1893456000, 1704067200);

-- The membership terms of "amount_arr", by index: 1 seven days, 2 thirty days, 3 360 days,
-- 4 ninety days; index 0 is a placeholder that the client never reads. Prices in yuan and New
-- Taiwan dollars, total_2 the platform coins given, expiry_time the term's days.
CREATE TABLE vip_terms (
    term INTEGER PRIMARY KEY,
    total TEXT NOT NULL,
    total_twd TEXT NOT NULL,
    total_2 TEXT NOT NULL,
    preferential_amount TEXT NOT NULL,
    expiry_time TEXT NOT NULL
);
INSERT INTO vip_terms (term, total, total_twd, total_2, preferential_amount, expiry_time) VALUES
    (0, '0', '0', '0', '0', '0'),
    (1, '15', '71', '15', '0', '7'),
    (2, '30', '142', '30', '15', '30'),
    (3, '198', '936', '198', '162', '360'),
    (4, '68', '322', '68', '22', '90');
