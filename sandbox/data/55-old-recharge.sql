-- The older keys of the pay configuration that the multi-currency recharge page reads: the
-- amount lists by their old names and the GASH switch.
INSERT INTO recharge_page_settings (name, value, is_json) VALUES
    ('list', '[150, 300, 500, 1000, 2000, 3000, 5000, 10000]', 1),
    ('list_usd', '[5, 10, 20, 50, 100, 200, 300, 500]', 1),
    ('cny_arr', '[10, 30, 50, 100, 300, 500, 1000, 2000]', 1),
    ('credit_arr', '[5, 10, 20, 50, 100, 200]', 1),
    ('hkd_arr', '[50, 100, 200, 500, 1000]', 1),
    ('idr_arr', '[50000, 100000, 200000, 500000]', 1),
    ('myr_arr', '[10, 30, 50, 100, 200]', 1),
    ('sgd_arr', '[5, 10, 20, 50, 100]', 1),
    ('thb_arr', '[100, 300, 500, 1000]', 1),
    ('twd_arr', '[150, 300, 500, 1000, 2000]', 1),
    ('usd_arr', '[5, 10, 20, 50, 100]', 1),
    ('vnd_arr', '[50000, 100000, 200000, 500000]', 1);
