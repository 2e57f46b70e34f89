#include "services/PainelFornecSv.h"

#include "products/PainelCodigosFornec.h"
#include "services/FornecSv.h"
#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "ui/FrmCadastro.h"
#include "context/Janelas.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "suppliers/Fornecedores.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
} // namespace

TPainelFornecSv::TPainelFornecSv(TDMPrincipal& principal, QWidget* parent)
    : QWidget(parent), m_p(principal), m_logica(new TFornecSv(principal, this))
{
    setObjectName(QStringLiteral("PainelFornecSv"));
    m_logica->ServicoPendente = [this] { return ServicoPendente && ServicoPendente(); };
    m_logica->SalvaServico = [this] { return SalvaServico && SalvaServico(); };
    m_logica->SelecionaFornecedor = [this] { return TFornecedores::Escolhe(m_p, window()); };

    (GrpTerceiros = cria<QGroupBox>(this, "GrpTerceiros"))->setTitle(s("  FORNECEDORES QUE PRESTAM ESSE SERVIÇO (SV. DE TERCEIROS)"));
    dbGridTerceiros = cria<TGradeCadastro>(GrpTerceiros, "dbGridTerceiros");
    QryValSvFor = new TModeloListaProduto(m_logica->Cadastro(),
                                          {{QStringLiteral("CM_COD_FOR"), s("Fornecedor")},
                                           {QStringLiteral("CM_VAL_SV"), s("Valor")},
                                           {QStringLiteral("CM_ULT_ATU"), s("Última atualização do valor")}},
                                          {QStringLiteral("CM_VAL_SV")}, this);
    QryValSvFor->setObjectName(QStringLiteral("QryValSvFor"));
    QryValSvFor->Texto.insert(QStringLiteral("CM_COD_FOR"), [this](int linha) { return m_logica->NomeFornecedor(linha); });
    QryValSvFor->Texto.insert(QStringLiteral("CM_VAL_SV"), [this](int linha) {
        const QVariant v = m_logica->Cadastro().ValorEm(linha, QStringLiteral("CM_VAL_SV"));
        return v.isNull() ? QString() : Texto::FormatFloat(QStringLiteral("#0.00"), v.toDouble());
    });
    QryValSvFor->Texto.insert(QStringLiteral("CM_ULT_ATU"), [this](int linha) {
        return m_logica->Cadastro().ValorEm(linha, QStringLiteral("CM_ULT_ATU")).toDate().toString(QStringLiteral("dd/MM/yyyy"));
    });
    QryValSvFor->Converte.insert(QStringLiteral("CM_VAL_SV"), [](const QVariant& v) -> QVariant {
        bool ok = false;
        const double d = Texto::StrToFloat(v.toString().trimmed(), &ok);
        return ok ? QVariant(d) : QVariant(0.0);
    });
    QryValSvFor->LigaGrade(dbGridTerceiros, [] {});
    dbGridTerceiros->bNovoNaSetaAbaixo = false; // rows come only through "Adicionar"
    dbGridTerceiros->bNovoAoEntrarVazia = false;
    dbGridTerceiros->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbGridTerceiros->setSelectionMode(QAbstractItemView::SingleSelection);
    dbGridTerceiros->verticalHeader()->hide();
    dbGridTerceiros->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    dbGridTerceiros->installEventFilter(this);
    // Enter in the "Valor" cell hands the value over and saves the row.
    connect(dbGridTerceiros->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget*, QAbstractItemDelegate::EndEditHint dica) {
                if (dica == QAbstractItemDelegate::SubmitModelCache && m_logica->Pendente())
                    VerificaSalvar();
            }, Qt::QueuedConnection);

    (cxButton1 = cria<QPushButton>(GrpTerceiros, "cxButton1"))->setText(s("Adicionar"));
    cxButton1->setToolTip(s("Adicionar prestador de serviço"));
    (cxButton2 = cria<QPushButton>(GrpTerceiros, "cxButton2"))->setText(s("Remover"));
    cxButton2->setToolTip(s("Remover prestador selecionado"));
    for (QPushButton* b : {cxButton1, cxButton2})
        b->setAutoDefault(false);
    connect(cxButton1, &QPushButton::clicked, this, &TPainelFornecSv::cxButton1Click);
    connect(cxButton2, &QPushButton::clicked, this, &TPainelFornecSv::cxButton2Click);

    auto* lay = new QHBoxLayout(GrpTerceiros);
    lay->addWidget(dbGridTerceiros, 1);
    auto* botoes = new QVBoxLayout;
    botoes->addWidget(cxButton1);
    botoes->addWidget(cxButton2);
    botoes->addStretch(1);
    lay->addLayout(botoes);
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->addWidget(GrpTerceiros);
}

void TPainelFornecSv::Carrega(int iCodSv, const QString&)
{
    TentaCadastro(m_p, [&] { m_logica->Carrega(iCodSv); });
}

bool TPainelFornecSv::Pendente() const
{
    return m_logica->Pendente();
}

bool TPainelFornecSv::VerificaSalvar()
{
    dbGridTerceiros->ConfirmaEdicao();
    bool ok = false;
    TentaCadastro(m_p, [&] { ok = m_logica->VerificaSalvar(); });
    return ok;
}

void TPainelFornecSv::cxButton1Click()
{
    bool ok = false;
    TentaCadastro(m_p, [&] { ok = m_logica->Adiciona(); });
    if (ok)
        QryValSvFor->FocaAtual(dbGridTerceiros, 1);
}

void TPainelFornecSv::cxButton2Click()
{
    TentaCadastro(m_p, [&] { m_logica->Remove(); });
}

bool TPainelFornecSv::eventFilter(QObject* o, QEvent* e)
{
    if (o == dbGridTerceiros) {
        if (e->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(e)->key();
            if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter)) {
                VerificaSalvar();
                return true;
            }
        } else if (e->type() == QEvent::FocusOut) {
            // Another window or a message box taking the focus is not leaving the grid.
            const Qt::FocusReason motivo = static_cast<QFocusEvent*>(e)->reason();
            if (motivo == Qt::ActiveWindowFocusReason || motivo == Qt::PopupFocusReason)
                return QWidget::eventFilter(o, e);
            QTimer::singleShot(0, this, [this] {
                QWidget* f = QApplication::focusWidget();
                if (f && (f == dbGridTerceiros || dbGridTerceiros->isAncestorOf(f)))
                    return;
                if (m_logica->Pendente())
                    VerificaSalvar();
            });
        }
    }
    return QWidget::eventFilter(o, e);
}
