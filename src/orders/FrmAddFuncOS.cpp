/*
 * Lets the user pick one professional and adds a commission row for him. The opener sets the
 * order, line, kind and values first; showEvent then asks TComissoesOs for the candidates, and
 * BtnAdicionarClick sends the same five values back with the chosen code. The dialog ends accepted
 * only when the row was added.
 */
#include "orders/FrmAddFuncOS.h"

#include "orders/ComissoesOs.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmAddFuncOS);

TFrmAddFuncOS::TFrmAddFuncOS(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal)
{
    setObjectName(QStringLiteral("FrmAddFuncOS"));
    setWindowTitle(QStringLiteral("ADICIONAR PROFISSIONAL"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(s("Profissionais:"), this));
    LstProfissionais = cria<QListWidget>(this, "LstProfissionais");
    lay->addWidget(LstProfissionais, 1);
    auto* botoes = new QHBoxLayout;
    BtnAdicionar = cria<QPushButton>(this, "BtnAdicionar");
    BtnAdicionar->setText(s("&Adicionar"));
    BtnFechar = cria<QPushButton>(this, "BtnFechar");
    BtnFechar->setText(s("&Fechar"));
    botoes->addStretch();
    botoes->addWidget(BtnAdicionar);
    botoes->addWidget(BtnFechar);
    lay->addLayout(botoes);
    connect(BtnAdicionar, &QPushButton::clicked, this, &TFrmAddFuncOS::BtnAdicionarClick);
    connect(LstProfissionais, &QListWidget::itemDoubleClicked, this, &TFrmAddFuncOS::BtnAdicionarClick);
    connect(BtnFechar, &QPushButton::clicked, this, &QDialog::reject);
    resize(360, 320);
}

// The list is filled here and not in the constructor, where iCodOS is still -1. Clearing first
// keeps a second showing from doubling the names; without a valid order the list stays empty.
void TFrmAddFuncOS::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    LstProfissionais->clear();
    if (iCodOS <= 0)
        return;
    for (const auto& [cod, apelido] : TComissoesOs::Candidatos(m_p, {iCodOS, iCodPK, sTipo, dSobreValor, dEspecial})) {
        auto* item = new QListWidgetItem(apelido, LstProfissionais);
        // The code travels with the item, so two equal nicknames still lead to different
        // professionals.
        item->setData(Qt::UserRole, cod);
    }
    if (LstProfissionais->count() > 0)
        LstProfissionais->setCurrentRow(0);
}

void TFrmAddFuncOS::BtnAdicionarClick()
{
    QListWidgetItem* item = LstProfissionais->currentItem();
    if (!item) {
        m_p.Mensagens().Aviso(s("Nenhum profissional selecionado."), QStringLiteral("Aviso"));
        return;
    }
    // When Adiciona returns false the dialog stays open with its list unchanged, and another name
    // can be tried.
    if (TComissoesOs::Adiciona(m_p, {iCodOS, iCodPK, sTipo, dSobreValor, dEspecial}, item->data(Qt::UserRole).toInt()))
        accept();
}
