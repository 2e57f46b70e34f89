/*
 * Asks who hands over and who receives in a stock-room step, and stores the answer through
 * TSolicitacaoEstoque. The caller's properties arrive after construction, so the logic object and
 * both combos are set up on the first show. If the database fails or there is no employee to
 * choose, the dialog closes itself and "Concluir" does nothing.
 */
#include "orders/FrmSolicitacaoEstoque.h"

#include "database/ErroBanco.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmSolicitacaoEstoque);

TFrmSolicitacaoEstoque::TFrmSolicitacaoEstoque(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal)
{
    setObjectName(QStringLiteral("FrmSolicitacaoEstoque"));
    setWindowTitle(s("SOLICITAÇÃO AO ESTOQUE"));
    // Closed only by its two buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* lay = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    EdtTipo = cria<QLineEdit>(this, "EdtTipo");
    EdtTipo->setReadOnly(true);
    CmbPor = cria<QComboBox>(this, "CmbPor");
    CmbPara = cria<QComboBox>(this, "CmbPara");
    form->addRow(s("TIPO:"), EdtTipo);
    form->addRow(s("POR:"), CmbPor);
    form->addRow(s("PARA:"), CmbPara);
    lay->addLayout(form);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    BtnConcluir = cria<QPushButton>(this, "BtnConcluir");
    BtnConcluir->setText(s("Concluir"));
    BtnCancelar = cria<QPushButton>(this, "BtnCancelar");
    BtnCancelar->setText(s("Cancelar"));
    for (QPushButton* b : {BtnConcluir, BtnCancelar}) {
        // Dialog buttons are auto-default in Qt; turning that off keeps Enter from pressing one of
        // them.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    lay->addLayout(botoes);
    connect(BtnConcluir, &QPushButton::clicked, this, &TFrmSolicitacaoEstoque::BtnConcluirClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    resize(420, 160);
}

TFrmSolicitacaoEstoque::~TFrmSolicitacaoEstoque() = default;

// A later show event must not run prepara again, since it would append the same employees to the
// combos a second time.
void TFrmSolicitacaoEstoque::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_preparado)
        return;
    m_preparado = true;
    prepara();
}

void TFrmSolicitacaoEstoque::prepara()
{
    try {
        m_logica = std::make_unique<TSolicitacaoEstoque>(
            m_p, TSolicitacaoEstoque::TDados{sTipo, sTipoOrig, iNumOrig, iCodPk, iCodOS, iCodVnd});
    } catch (const TErroBanco& ex) {
        m_p.Mensagens().Erro(ex.Mensagem());
        // Queued because this still runs inside showEvent: the dialog finishes showing and is
        // closed on a later turn of the event loop. m_logica stays null here, which
        // BtnConcluirClick tests.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    bProblemas = m_logica->Funcionarios().isEmpty();
    if (bProblemas) {
        m_p.Mensagens().Aviso(s("É necessário possuir funcionários cadastrados NÃO DEMITIDOS para utilizar essa função."),
                              QStringLiteral("Aviso"));
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    EdtTipo->setText(sTipoExibe);
    for (const TSolicitacaoEstoque::TFuncionario& f : m_logica->Funcionarios())
        CmbPor->addItem(f.sNome, f.iCod);
    if (m_logica->ParaSoEstoque())
        CmbPara->addItem(TSolicitacaoEstoque::kNomeEstoque, TSolicitacaoEstoque::kEstoque);
    else
        for (const TSolicitacaoEstoque::TFuncionario& f : m_logica->Funcionarios())
            CmbPara->addItem(f.sNome, f.iCod);
    // findData gives -1 for a code that is not in the list, which leaves the combo with no
    // selection; BtnConcluirClick then passes -1 on to Grava.
    CmbPor->setCurrentIndex(CmbPor->findData(m_logica->PorInicial()));
    CmbPara->setCurrentIndex(CmbPara->findData(m_logica->ParaInicial()));
}

void TFrmSolicitacaoEstoque::BtnConcluirClick()
{
    if (!m_logica || bProblemas)
        return;
    const int por = CmbPor->currentIndex() >= 0 ? CmbPor->currentData().toInt() : -1;
    const int para = CmbPara->currentIndex() >= 0 ? CmbPara->currentData().toInt() : -1;
    try {
        // A result of 0 or less, like a database error, leaves the dialog open with both choices
        // intact.
        if (m_logica->Grava(por, para) > 0)
            accept();
    } catch (const TErroBanco& ex) {
        m_p.Mensagens().Erro(ex.Mensagem());
    }
}
