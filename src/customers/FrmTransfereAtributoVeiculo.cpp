/*
 * Dialog that transfers one vehicle attribute entry to another entry of the same kind, chosen from
 * a list. The opener names the attribute with sTabela, sCampo and sCampoCod and the source entry
 * with iCodPK, all before the first show, which fills the list. BtnSelecionarClick asks for
 * confirmation, calls AtributosVeiculo::Transfere and accepts the dialog once that has succeeded.
 */
#include "customers/FrmTransfereAtributoVeiculo.h"

#include "customers/AtributosVeiculo.h"
#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/Controles.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmSelEspecificacao);

TFrmSelEspecificacao::TFrmSelEspecificacao(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal)
{
    setObjectName(s("FrmSelEspecificacao"));
    setWindowTitle(s("TRANSFERIR ESPECIFICAÇÃO"));
    EdtBusca = cria<QLineEdit>(this, "EdtBusca");
    EdtBusca->setPlaceholderText(s("Especificação"));
    LstEspecificacao = cria<QListWidget>(this, "LstEspecificacao");
    (BtnSelecionar = cria<QPushButton>(this, "BtnSelecionar"))->setText(s("Selecionar"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(s("Selecione para qual transferir"), this));
    lay->addWidget(EdtBusca);
    lay->addWidget(LstEspecificacao, 1);
    lay->addWidget(BtnSelecionar, 0, Qt::AlignRight);
    resize(360, 400);
    connect(BtnSelecionar, &QPushButton::clicked, this, &TFrmSelEspecificacao::BtnSelecionarClick);
    connect(LstEspecificacao, &QListWidget::itemDoubleClicked, this, &TFrmSelEspecificacao::BtnSelecionarClick);
    // Typing moves the selection to the first match and hides nothing. With AZUL, PRETO and PRATA
    // listed, "pr" selects PRETO and "pra" selects PRATA. An emptied box matches the first item,
    // and text without a match leaves the selection alone.
    connect(EdtBusca, &QLineEdit::textChanged, this, [this](const QString& t) {
        for (int i = 0; i < LstEspecificacao->count(); ++i)
            if (LstEspecificacao->item(i)->text().startsWith(t.trimmed(), Qt::CaseInsensitive)) {
                LstEspecificacao->setCurrentRow(i);
                break;
            }
    });
}

void TFrmSelEspecificacao::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_mostrada)
        return;
    m_mostrada = true;
    const TDefAtributoVeiculo* def = AtributosVeiculo::Tipo(sTabela, sCampo, sCampoCod);
    if (!def)
        return; // names of no vehicle attribute list: nothing to offer
    try {
        for (const auto& [codigo, nome] : AtributosVeiculo::Outros(m_p, *def, iCodPK)) {
            // Constructing the item with the list as parent adds it and gives the list ownership.
            // The code travels in UserRole because the visible text is just the name.
            auto* item = new QListWidgetItem(nome, LstEspecificacao);
            item->setData(Qt::UserRole, codigo);
        }
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem());
    }
    if (LstEspecificacao->count() > 0)
        LstEspecificacao->setCurrentRow(0);
}

void TFrmSelEspecificacao::BtnSelecionarClick()
{
    IMensagens& msg = m_p.Mensagens();
    const TDefAtributoVeiculo* def = AtributosVeiculo::Tipo(sTabela, sCampo, sCampoCod);
    QListWidgetItem* item = LstEspecificacao->currentItem();
    // Covers an unknown attribute and a list left empty, also after a failed load; past this point
    // both pointers can be used.
    if (!def || !item) {
        msg.Aviso(s("Nenhuma especificação para ser selecionada."), kAviso);
        return;
    }
    if (!msg.Pergunta(s("Confirma a transferência da especificação?"), kPergunta))
        return;
    try {
        // The source code comes before the target code. Both are integers, so swapping them would
        // compile and reverse the transfer.
        AtributosVeiculo::Transfere(m_p, *def, iCodPK, item->data(Qt::UserRole).toInt(), sTipo, sEspecific, item->text());
    } catch (const TErroBanco& erro) {
        msg.Erro(erro.Mensagem());
        // After an error the dialog stays open with its list, so the user can try again or pick
        // another entry.
        return;
    }
    msg.Informacao(s("Especificação transferida e excluída."), kInformacao);
    accept();
}
