// A self-signed certificate ("CN=Eva Mala", P-256) made with the openssl
// command line, as PEM and as PKCS#12 with the passphrase "tajne42". Its DER
// encoding's SHA-256, as `openssl x509 -noout -fingerprint -sha256` gives it:
// E6:74:ED:4C:51:79:96:FB:65:C5:0F:DB:A9:C2:9F:6D:04:4E:3D:DD:6A:14:BA:6C:04:49:0E:B4:EA:94:20:4E

#pragma once

namespace rad::test {

// The fingerprint from the comment above, written in lowercase hex without colons.
inline constexpr char kCertificateSha256[] =
    "e674ed4c517996fb65c50fdba9c29f6d044e3ddd6a14ba6c04490eb4ea94204e";

// The PEM text, with a newline after each line. The adjacent literals join into one NUL-terminated
// array.
inline constexpr char kCertificatePem[] =
    "-----BEGIN CERTIFICATE-----\n"
    "MIIBfDCCASGgAwIBAgIUU3k3bXWq/R4yXAf7wn6+cfiDcRwwCgYIKoZIzj0EAwIw\n"
    "EzERMA8GA1UEAwwIRXZhIE1hbGEwHhcNMjYxMjE0MTkzNzQ4WhcNMzYxMjExMTkz\n"
    "NzQ4WjATMREwDwYDVQQDDAhFdmEgTWFsYTBZMBMGByqGSM49AgEGCCqGSM49AwEH\n"
    "A0IABBjo9/0Rlhy6licOoJkE4HTgYJkl6ughpHZfQfOVd2OzNvjunamVwbvWJngc\n"
    "EdZDRfZlipgxocltiM1ZQD2q5WGjUzBRMB0GA1UdDgQWBBTQOmtSAsNzRrshbXuA\n"
    "60njAkZUfjAfBgNVHSMEGDAWgBTQOmtSAsNzRrshbXuA60njAkZUfjAPBgNVHRMB\n"
    "Af8EBTADAQH/MAoGCCqGSM49BAMCA0kAMEYCIQC3Cq1MyqlKOuQTldDOv+YDCron\n"
    "df7DLsm69Naq3CYFsQIhAKyyLv1xorZ+1Ub1PJdqsJfLU6vjQMQMEhsy8tD6uLyW\n"
    "-----END CERTIFICATE-----\n";

// The PKCS#12 file as one base64 line without newlines. A user must decode it before opening it
// with the passphrase named above.
inline constexpr char kCertificateP12Base64[] =
    "MIIEDAIBAzCCA8IGCSqGSIb3DQEHAaCCA7MEggOvMIIDqzCCAmIGCSqGSIb3DQEHBqCCAlMwggJP"
    "AgEAMIICSAYJKoZIhvcNAQcBMFcGCSqGSIb3DQEFDTBKMCkGCSqGSIb3DQEFDDAcBAg3QxzJ8g4k"
    "5wICCAAwDAYIKoZIhvcNAgkFADAdBglghkgBZQMEASoEEKf6/628L1lGnG5AOHtvd0aAggHg+Tuf"
    "cdvCnOakclgBulx68OnnX3BBu3B1U3AWUHr7Bm/a+SASMvDzh2WjoEpxY+Nr2GoH64rHlopZ9EOU"
    "XlA8UcEqUQa0IP+drD23EdXwrvBPl+6tNBmR2wGfGxRqlc77K2aoaErqvjLbNKctc9+a3s4KOBTs"
    "iENFsMDGjvnwKLorKDQkHtwj+WPI6yF05XaYL6HBJgD1aJr6n1dWhv1zhfyUUzmft1UUanfXoFlK"
    "JK5AoQ7JRMEyOviwGEz+SIC5J1qDi90gl+JkloY9hqBGyOoKzdFP3AHnGIt5pboEgGGr+CtnL4Po"
    "ioYjzGBPHQ7AMf7jC5sUtVZ72hgF9GHY/yNPfQjwfdMst5ReUJq0X1PRodYIHKGven3Xgl1IIo6g"
    "+l2G7gn+AOxlIFBwTMQEe3WiSN8boQ+DLeAzRuzsCkEanrRHQbK+GNrTMvmw6V921mEG6zNPTsuq"
    "62cAe+6QMeYzR0jVWZF5YWQhGBuGlMbsSk9M/5otUNQANyQq1nVhkpfJml1mfOaExFbeEgMW0ziL"
    "KmeIyXLsrA1qy+oLy2rok5CHKjvtxusRXBg9QtAWXDiRBlbTIWiTn7R2eQLRIhvX1bI3K1owgoc+"
    "N34IBbGT6FcOvegk4MHB8iS3BL1TMIIBQQYJKoZIhvcNAQcBoIIBMgSCAS4wggEqMIIBJgYLKoZI"
    "hvcNAQwKAQKgge8wgewwVwYJKoZIhvcNAQUNMEowKQYJKoZIhvcNAQUMMBwECHw/ztHmkkcMAgII"
    "ADAMBggqhkiG9w0CCQUAMB0GCWCGSAFlAwQBKgQQWjm5P9aeA0rD+p8iO6PCUgSBkCdt15ZiB2wb"
    "gafAlSAB/T0Yx3ZxW4+ey47TY5NInlBM7NdDFjeQCBW4R6PY/tSiWGfNV5C+kB+27SHpwGSYNLoP"
    "ctAVHxqaJWOm3Y4wvFgmMNrfx780QByBt6sdjCkCuWh7XTnYcnbw89ktQ6GOvlFEF3su2aZXy5tI"
    "Ncors3LaDTv2jw8X5gk4/JRYpKJyxTElMCMGCSqGSIb3DQEJFTEWBBRtReO0Zxx1Bn19VGTviKDN"
    "27XL6jBBMDEwDQYJYIZIAWUDBAIBBQAEIGtpLLQRV6nsuPMgUF2XGZrfhfYcKN++GQHnzs3LOxEB"
    "BAjVGT/+3gXbLQICCAA=";

}  // namespace rad::test
