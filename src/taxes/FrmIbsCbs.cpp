#include "taxes/FrmIbsCbs.h"

#include "core/Calendario.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "database/ErroBanco.h"
#include "taxes/IbsCbs.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmSelClassTrib);
REGISTRA_JANELA(TFrmAliquotasIbsCbs);

namespace {

QTableWidgetItem* celulaIbsCbs(const QString& t, bool bEditavel)
{
    auto* c = new QTableWidgetItem(t);
    if (!bEditavel)
        c->setFlags(c->flags() & ~Qt::ItemIsEditable);
    return c;
}

} // namespace

// ---- TFrmSelClassTrib ---------------------------------------------------------------------------

TFrmSelClassTrib::TFrmSelClassTrib(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmSelClassTrib"));
    setWindowTitle(s("CLASSIFICAÇÃO TRIBUTÁRIA DO IBS E DA CBS"));
    // The longest names of the table shown whole on a 1024-wide screen.
    resize(1010, 520);
    auto* lay = new QVBoxLayout(this);
    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(s("Código, CST ou descrição:"), this));
    EdtProcura = new QLineEdit(this);
    EdtProcura->setObjectName(QStringLiteral("EdtProcura"));
    linha->addWidget(EdtProcura, 1);
    lay->addLayout(linha);
    GrdClassTrib = new QTableWidget(0, 3, this);
    GrdClassTrib->setObjectName(QStringLiteral("GrdClassTrib"));
    GrdClassTrib->setHorizontalHeaderLabels({s("cClassTrib"), s("CST"), s("Descrição")});
    GrdClassTrib->horizontalHeader()->setStretchLastSection(true);
    GrdClassTrib->setColumnWidth(0, 80);
    GrdClassTrib->setColumnWidth(1, 45);
    GrdClassTrib->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrdClassTrib->setSelectionMode(QAbstractItemView::SingleSelection);
    GrdClassTrib->verticalHeader()->hide();
    lay->addWidget(GrdClassTrib, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    BtnEscolher = new QPushButton(s("Escolher"), this);
    BtnEscolher->setObjectName(QStringLiteral("BtnEscolher"));
    BtnCancelar = new QPushButton(s("Cancelar"), this);
    BtnCancelar->setObjectName(QStringLiteral("BtnCancelar"));
    botoes->addWidget(BtnEscolher);
    botoes->addWidget(BtnCancelar);
    lay->addLayout(botoes);
    connect(EdtProcura, &QLineEdit::textChanged, this, &TFrmSelClassTrib::Procura);
    connect(EdtProcura, &QLineEdit::returnPressed, this, &TFrmSelClassTrib::BtnEscolherClick);
    connect(GrdClassTrib, &QTableWidget::cellDoubleClicked, this, &TFrmSelClassTrib::BtnEscolherClick);
    connect(BtnEscolher, &QPushButton::clicked, this, &TFrmSelClassTrib::BtnEscolherClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmSelClassTrib::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (GrdClassTrib->rowCount() == 0)
        Procura();
}

void TFrmSelClassTrib::Procura()
{
    const QList<IbsCbs::TClassificacao> l = IbsCbs::ProcuraClassificacoes(m_p.DBAUTO(), EdtProcura->text());
    GrdClassTrib->setRowCount(0);
    GrdClassTrib->setRowCount(int(l.size()));
    int selecionada = l.isEmpty() ? -1 : 0;
    for (int i = 0; i < l.size(); ++i) {
        GrdClassTrib->setItem(i, 0, celulaIbsCbs(l[i].sCClassTrib, false));
        GrdClassTrib->setItem(i, 1, celulaIbsCbs(l[i].sCst, false));
        GrdClassTrib->setItem(i, 2, celulaIbsCbs(QString(l[i].sNome).replace(QLatin1Char('\n'), QLatin1Char(' ')), false));
        if (l[i].sCClassTrib == sCClassTrib)
            selecionada = i;
    }
    if (selecionada >= 0)
        GrdClassTrib->selectRow(selecionada);
}

void TFrmSelClassTrib::BtnEscolherClick()
{
    const int r = GrdClassTrib->currentRow();
    if (r < 0 || !GrdClassTrib->item(r, 0)) {
        m_p.Mensagens().Aviso(s("Escolha uma classificação tributária da lista."), kAviso);
        return;
    }
    sCClassTrib = GrdClassTrib->item(r, 0)->text();
    sCst = GrdClassTrib->item(r, 1)->text();
    accept();
}

// ---- TFrmAliquotasIbsCbs ------------------------------------------------------------------------

TFrmAliquotasIbsCbs::TFrmAliquotasIbsCbs(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmAliquotasIbsCbs"));
    setWindowTitle(s("ALÍQUOTAS DO IBS E DA CBS POR ANO"));
    resize(560, 360);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(s("A alíquota da CBS de cada ano é a de referência fixada pelo Senado: digite-a quando for "
                                "publicada. Alíquotas em %, até quatro casas decimais."),
                              this));
    GrdAliquotas = new QTableWidget(0, 4, this);
    GrdAliquotas->setObjectName(QStringLiteral("GrdAliquotas"));
    GrdAliquotas->setHorizontalHeaderLabels({s("Ano"), s("IBS UF (%)"), s("IBS Mun (%)"), s("CBS (%)")});
    GrdAliquotas->horizontalHeader()->setStretchLastSection(true);
    GrdAliquotas->verticalHeader()->hide();
    lay->addWidget(GrdAliquotas, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(new QLabel(s("Ano:"), this));
    EdtAno = new QLineEdit(this);
    EdtAno->setObjectName(QStringLiteral("EdtAno"));
    EdtAno->setMaxLength(4);
    botoes->addWidget(EdtAno);
    BtnNovoAno = new QPushButton(s("Incluir ano"), this);
    BtnNovoAno->setObjectName(QStringLiteral("BtnNovoAno"));
    botoes->addWidget(BtnNovoAno);
    botoes->addStretch();
    BtnGravar = new QPushButton(s("Gravar"), this);
    BtnGravar->setObjectName(QStringLiteral("BtnGravar"));
    BtnFechar = new QPushButton(s("Fechar"), this);
    BtnFechar->setObjectName(QStringLiteral("BtnFechar"));
    botoes->addWidget(BtnGravar);
    botoes->addWidget(BtnFechar);
    lay->addLayout(botoes);
    connect(BtnNovoAno, &QPushButton::clicked, this, &TFrmAliquotasIbsCbs::BtnNovoAnoClick);
    connect(BtnGravar, &QPushButton::clicked, this, &TFrmAliquotasIbsCbs::BtnGravarClick);
    connect(BtnFechar, &QPushButton::clicked, this, &QDialog::accept);
    Carrega();
}

void TFrmAliquotasIbsCbs::Carrega()
{
    const QList<IbsCbs::TAliquotasAno> l = IbsCbs::TodasAliquotas(m_p.DBAUTO());
    GrdAliquotas->setRowCount(0);
    GrdAliquotas->setRowCount(int(l.size()));
    for (int i = 0; i < l.size(); ++i) {
        GrdAliquotas->setItem(i, 0, celulaIbsCbs(QString::number(l[i].iAno), false));
        GrdAliquotas->setItem(i, 1, celulaIbsCbs(IbsCbs::TextoAliquota(l[i].iIbsUF), true));
        GrdAliquotas->setItem(i, 2, celulaIbsCbs(IbsCbs::TextoAliquota(l[i].iIbsMun), true));
        GrdAliquotas->setItem(i, 3, celulaIbsCbs(l[i].cbs ? IbsCbs::TextoAliquota(*l[i].cbs) : QString(), true));
    }
}

void TFrmAliquotasIbsCbs::BtnNovoAnoClick()
{
    bool ok = false;
    const int iAno = EdtAno->text().trimmed().toInt(&ok);
    // The first year is the one the documents first carry the groups in.
    const int iPrimeiro = Calendario::Inicio(QStringLiteral("ibscbs.grupo.escrito"), QStringLiteral("NFe"), QStringLiteral("1")).year();
    if (!ok || iAno < iPrimeiro || iAno > 2099) {
        m_p.Mensagens().Aviso(s("Informe um ano de %1 em diante.").arg(iPrimeiro), kAviso);
        return;
    }
    for (int i = 0; i < GrdAliquotas->rowCount(); ++i)
        if (GrdAliquotas->item(i, 0)->text().toInt() == iAno) {
            GrdAliquotas->setCurrentCell(i, 3);
            return;
        }
    const int r = GrdAliquotas->rowCount();
    GrdAliquotas->insertRow(r);
    GrdAliquotas->setItem(r, 0, celulaIbsCbs(QString::number(iAno), false));
    for (int c = 1; c <= 3; ++c)
        GrdAliquotas->setItem(r, c, celulaIbsCbs(QString(), true));
    GrdAliquotas->setCurrentCell(r, 1);
}

bool TFrmAliquotasIbsCbs::BtnGravarClick()
{
    QList<IbsCbs::TAliquotasAno> l;
    for (int i = 0; i < GrdAliquotas->rowCount(); ++i) {
        IbsCbs::TAliquotasAno a;
        a.iAno = GrdAliquotas->item(i, 0)->text().toInt();
        const auto texto = [&](int c) { return GrdAliquotas->item(i, c) ? GrdAliquotas->item(i, c)->text().trimmed() : QString(); };
        qint64 v = 0;
        const char* const nomes[] = {"", "IBS UF", "IBS Mun", "CBS"};
        for (int c = 1; c <= 3; ++c) {
            const QString t = texto(c);
            if (c == 3 && t.isEmpty())
                continue;
            if (!IbsCbs::LeAliquota(t, v)) {
                m_p.Mensagens().Aviso(s("A alíquota %1 de %2 não é válida: use um percentual como 0,05.")
                                          .arg(QLatin1String(nomes[c]))
                                          .arg(a.iAno),
                                      kAviso);
                GrdAliquotas->setCurrentCell(i, c);
                return false;
            }
            (c == 1 ? a.iIbsUF : c == 2 ? a.iIbsMun : a.cbs.emplace()) = v;
        }
        l << a;
    }
    if (const std::optional<int> recusada = IbsCbs::RecusaAliquotas(m_p.DBAUTO(), m_p.Mensagens(), l)) {
        GrdAliquotas->setCurrentCell(*recusada, 3);
        return false;
    }
    try {
        IbsCbs::GravaAliquotas(m_p.DBAUTO(), l);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(s("Nenhuma alíquota foi gravada.\r") + e.Mensagem(), QStringLiteral("ERRO"));
        return false;
    }
    m_p.Mensagens().Informacao(s("Alíquotas gravadas."), s("Informação"));
    Carrega();
    return true;
}
