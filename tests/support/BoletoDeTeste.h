#pragma once
// A slip component ready to print: Sicoob's bank, a beneficiary with what the print checks ask
// for, and one title.
#include "core/Utf8.h"
#include "layouts/boleto/Boleto.h"

inline void BoletoParaImprimir(TDUDuRozide& b)
{
    b.Banco.setTipoCobranca(TZvTipoCobranca::cobBancoob);
    b.Cedente.Nome = s("OFICINA");
    b.Cedente.setAgencia(s("4321"));
    b.Cedente.AgenciaDigito = s("0");
    b.Cedente.setConta(s("12345"));
    b.Cedente.ContaDigito = s("6");
    b.CriarTituloNaLista();
}
