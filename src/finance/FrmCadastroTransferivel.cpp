#include "finance/FrmCadastroTransferivel.h"

#include "finance/Cartoes.h"
#include "ui/Cadastro.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"

void TFrmCadastroTransferivel::TransfereEApaga(ITransferencia& logica, const QString& sClasse, const char* sPropriedade,
                                               int TDMPrincipal::*campo)
{
    Grade->ConfirmaEdicao();
    bool pode = false;
    Tenta([&] { pode = logica.PodeTransferir(); });
    if (!pode) {
        FocaRecusa();
        return;
    }
    m_p.*campo = -1;
    Janelas::AbreModal(sClasse, m_p, this, {{sPropriedade, Cadastro().Chave()}, {"sDescr", logica.TextoTransferencia()}});
    const int nova = m_p.*campo;
    if (nova > 0)
        Tenta([&] { logica.Transfere(nova); });
}
