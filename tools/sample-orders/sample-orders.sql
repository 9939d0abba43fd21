-- Sample orders for `make run`: invented names and addresses, not real data.
CREATE TABLE orders (order_no VARCHAR(20) PRIMARY KEY, ship_name VARCHAR(60), company VARCHAR(60),
  address1 VARCHAR(60), address2 VARCHAR(60), city VARCHAR(40), state VARCHAR(2), postal_code VARCHAR(10),
  country VARCHAR(40), email VARCHAR(60), phone VARCHAR(20), weight_oz NUMERIC(8,2), length NUMERIC(6,2),
  width NUMERIC(6,2), height NUMERIC(6,2), mail_class VARCHAR(60), description VARCHAR(60));
INSERT INTO orders VALUES
 ('1001', 'Avery Sample', 'Sample Books Co', '100 Main St', '', 'Springfield', 'IL', '62701-1234', 'United States', 'avery@example.com', '555-0101', 12, 9, 6, 2, 'Priority Mail', 'Books'),
 ('1002', 'Blair Example', '', '22 Oak Ave', 'Apt 4', 'Portland', 'OR', '97201', 'United States', '', '555-0102', 4, 6, 4, 1, 'First Class Parcel', 'Socks'),
 ('1003', 'Casey Demo', 'Demo Tools', '9 Harbor Rd', '', 'Boston', 'MA', '02108', 'United States', '', '', 48, 12, 10, 8, 'Priority Mail', 'Hand tools'),
 ('1004', 'Devon O''Neill', '', '57 Pine Ln', '', 'Austin', 'TX', '73301', 'United States', '', '', 20, 10, 8, 4, 'Media Mail', 'DVDs'),
 ('1005', 'Emery Test', 'Test Garden Supply', '3 Elm Ct', 'Suite 200', 'Denver', 'CO', '80202', 'United States', '', '', 80, 14, 12, 10, 'Retail Ground', 'Seeds'),
 ('1006', 'Finley Trial', '', '480 Lakeshore Dr', '', 'Chicago', 'IL', '60601', 'United States', '', '', 2, 9, 6, 1, 'First Class Letter', 'Card'),
 ('1007', 'Gray Mock', 'Mock Imports', '12 King St W', '', 'Toronto', 'ON', 'M5H 1A1', 'Canada', '', '', 32, 12, 9, 4, 'Priority Mail Intl', 'Samples'),
 ('1008', 'Harper Placeholder', '', '1 Ocean Blvd', '', 'Miami', 'FL', '33101', 'United States', '', '', 16, 8, 8, 8, 'Priority Mail Express', 'Parts');
