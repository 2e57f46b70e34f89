// "Re&latório" of the order window: the list of the order's customer's orders, from the first day
// of the server's month to its date, already built.
#include "orders/FrmOs.h"

#include "orders/Os.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QDialog>
#include <QPushButton>

void TFrmOs::BtnRelatOSClick()
{
    if (!m_os.TemOS())
        return;
    const bool bOrc = m_os.EhOrcamento();
    if (m_os.NaoSalva()) {
        m_p.Mensagens().Aviso(bOrc ? s("Existe um ORÇAMENTO sendo feito, para utilizar essa opção você deve salvar ou cancelar esse ORÇAMENTO.")
                                   : s("Existe uma OS sendo aberta, para utilizar essa opção você deve salvar ou cancelar essa OS."),
                              s("Aviso"));
        return;
    }
    if (m_os.Pendente()) {
        if (!m_p.Mensagens().Pergunta(bOrc ? s("Antes de utilizar este recurso é necessario salvar as alterações no ORÇAMENTO.\rDeseja salvar agora?")
                                           : s("Antes de utilizar este recurso é necessario salvar as alterações OS.\rDeseja salvar agora?"),
                                      s("Aviso")))
            return;
        if (!salvaComLinhas()) {
            mostra();
            return;
        }
    }
    int cod = m_os.Codigo();
    const QDate hoje = m_p.DataServidor();
    // A double click on a row of the report closes it with that order as its choice, which the
    // order window then shows in place of its own; a budget window shows no order, so it asks none.
    const QVariant escolha = escolheAjudante(QStringLiteral("TFrmRelatorioOS"), {{"iCodCli", m_os.Valor(QStringLiteral("CM_COD_CLI")).toInt()},
                                                                  {"sCliente", m_os.Texto(QStringLiteral("CM_NOM_CLI")).trimmed()},
                                                                  {"dDataIni", QDate(hoje.year(), hoje.month(), 1)},
                                                                  {"dDataFim", hoje},
                                                                  {"iMes", hoje.month()},
                                                                  {"iAno", hoje.year()},
                                                                  {"bGerar", true},
                                                                  {"bAbreOS", !bOrc}}).escolha;
    if (escolha.toInt() > 0)
        cod = escolha.toInt();
    m_os.Abre(cod);
    mostra();
}
