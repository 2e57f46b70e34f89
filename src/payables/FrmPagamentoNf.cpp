/*
 * Asks for the first due date, the number of instalments and the account, and keeps the answers in
 * public members for the caller. The constructor fills the choices, and BtnLancarClick turns them
 * into values and accepts the dialog once the account lookup has not failed.
 */
#include "payables/FrmPagamentoNf.h"

#include "database/Sql.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "ui/Editores.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "payables/LancCtasFornec.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmPagamentoNf);

TFrmPagamentoNf::TFrmPagamentoNf(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal)
{
    setObjectName(QStringLiteral("FrmPagamentoNf"));
    setWindowTitle(s("PAGAMENTO DA ENTRADA"));
    EdtPrimeira = cria<TEditData>(this, "EdtPrimeira");
    // The proposed date comes from DataServidor and not from this computer's clock.
    EdtPrimeira->setDate(principal.DataServidor());
    EdtParcelas = cria<QLineEdit>(this, "EdtParcelas");
    EdtParcelas->setText(QStringLiteral("1"));
    CmbBanco = cria<QComboBox>(this, "CmbBanco");
    // The combo holds names without their codes, in code order, so the entry selected at first has
    // the lowest code. On an error the window still opens.
    try {
        QSqlQuery q = Sql::Consulta(principal.DBAUTO(),
                                    QStringLiteral("SELECT CM_NOME_CTA FROM TAB_CAD_BCO ORDER BY CM_COD_BCO"));
        while (q.next())
            CmbBanco->addItem(q.value(0).toString());
    } catch (const TErroBanco& e) {
        principal.Mensagens().Erro(e.Mensagem());
    }
    if (CmbBanco->count() > 0)
        CmbBanco->setCurrentIndex(0);
    BtnLancar = CriaBotao(this, "BtnLancar", s("Lançar"));
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Primeira parcela"), EdtPrimeira);
    f->addRow(s("Número de parcelas"), EdtParcelas);
    f->addRow(QStringLiteral("Banco/Conta"), CmbBanco);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(BtnLancar);
    auto* l = new QVBoxLayout(this);
    l->addLayout(f);
    l->addLayout(botoes);
    connect(BtnLancar, &QPushButton::clicked, this, &TFrmPagamentoNf::BtnLancarClick);
}

void TFrmPagamentoNf::BtnLancarClick()
{
    // The parsed number is written back to the editor, so the user sees the value that is really
    // used.
    iNumParc = LancCtasFornec::LeNumeroParcelas(m_p, EdtParcelas->text());
    EdtParcelas->setText(QString::number(iNumParc));
    sData = Texto::DateToStr(EdtPrimeira->date());
    // Account 1 is the fallback when no row has the chosen name. If two accounts share a name, the
    // lowest code is taken.
    iBco = 1;
    try {
        const QVariant cod = Sql::Primeiro(m_p.DBAUTO(),
                                           QStringLiteral("SELECT FIRST 1 CM_COD_BCO FROM TAB_CAD_BCO WHERE CM_NOME_CTA = ? "
                                                          "ORDER BY CM_COD_BCO"),
                                           {CmbBanco->currentText()});
        if (cod.isValid() && !cod.isNull())
            iBco = cod.toInt();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        // Returning without accept() keeps the window open for another try. iNumParc and sData
        // have already changed by then, so a caller should read them only after OK.
        return;
    }
    accept();
}
