# Sourced by the benchmark scripts that sign: `faz_a1_teste FOLDER PASSWORD` makes in FOLDER a
# test authority (ca.pem, ca.key) and an A1 of the fixtures' company issued by it (CNPJ
# 11222333000181 in its common name and its ICP-Brasil otherName), as a1.pem, a1.key and a1.pfx
# under PASSWORD.
faz_a1_teste() {
  (
    cd "$1"
    openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 30 \
      -subj "/C=BR/O=ICP-Brasil/CN=AC TESTE RFB v5" 2>/dev/null
    openssl req -newkey rsa:2048 -nodes -keyout a1.key -out a1.csr \
      -subj "/C=BR/O=ICP-Brasil/OU=Teste/CN=OFICINA TESTE LTDA:11222333000181" 2>/dev/null
    printf 'subjectAltName=otherName:2.16.76.1.3.3;OCTETSTRING:11222333000181\nextendedKeyUsage=clientAuth\n' > a1.cnf
    openssl x509 -req -in a1.csr -CA ca.pem -CAkey ca.key -set_serial 0x1A2B3C4D5E6F -days 30 \
      -extfile a1.cnf -out a1.pem 2>/dev/null
    openssl pkcs12 -export -in a1.pem -inkey a1.key -out a1.pfx -passout "pass:$2"
  )
}
