/*
 * Lists suppliers in a read-only grid, all of them or those of one line of business, and feeds
 * that same list to the report, the CSV file and the mailing. Filtra is the centre: it reloads
 * QryFornec and the count in LblQtd, at opening and at each change of the filter. The three output
 * buttons run no supplier query of their own; they read the rows already loaded in the model, so
 * what goes out is what the grid shows. The report and the column titles depend on the order of
 * the columns in Filtra's SELECT.
 */
#include "suppliers/FrmRelatFornec.h"

#include "database/ErroBanco.h"
#include "reports/DadosRelatorio.h"
#include "reports/Relatorio.h"
#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "context/TextoArquivos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmRelatFornec);

TFrmRelatFornec::TFrmRelatFornec(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setWindowTitle(s("RELATÓRIO DE FORNECEDORES"));
    m_p.LigaPrevineFormHide(this);
    auto* lay = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    ChkSemFiltro = cria<QCheckBox>(this, "ChkSemFiltro");
    ChkSemFiltro->setText(s("Sem filtro"));
    ChkSemFiltro->setChecked(true);
    topo->addWidget(ChkSemFiltro);
    topo->addWidget(new QLabel(s("Ramo de atividade"), this));
    CmbRamo = cria<QComboBox>(this, "CmbRamo");
    CmbRamo->setMinimumWidth(260);
    topo->addWidget(CmbRamo);
    LblQtd = cria<QLabel>(this, "LblQtd");
    topo->addWidget(LblQtd, 1);
    lay->addLayout(topo);
    DBGridFornec = cria<QTableView>(this, "DBGridFornec");
    DBGridFornec->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridFornec->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridFornec->verticalHeader()->hide();
    QryFornec = new QSqlQueryModel(this);
    QryFornec->setObjectName(QStringLiteral("QryFornec"));
    DBGridFornec->setModel(QryFornec);
    lay->addWidget(DBGridFornec, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    BtnMalaDireta = cria<QPushButton>(this, "BtnMalaDireta");
    BtnMalaDireta->setText(s("Mala direta"));
    BtnImprimir = cria<QPushButton>(this, "BtnImprimir");
    BtnImprimir->setText(s("Imprimir"));
    BtnCSV = cria<QPushButton>(this, "BtnCSV");
    BtnCSV->setText(s("Salvar em *.CSV"));
    for (QPushButton* b : {BtnMalaDireta, BtnImprimir, BtnCSV}) {
        // In a QDialog push buttons are auto-default, so without this Enter could press one of
        // them.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    lay->addLayout(botoes);
    move(0, 0);
    setWindowState(windowState() | Qt::WindowMaximized);

    // The list is filled before the first Filtra, which may read it. Each item shows the
    // description in capitals and carries the code as its data, the value the filter compares.
    TentaCadastro(m_p, [this] {
        QSqlQuery q(m_p.DBAUTO());
        q.setForwardOnly(true);
        Executa(q, QStringLiteral("SELECT CM_COD_RMO, UPPER(CM_DES_RMO) FROM TAB_CAD_RMO ORDER BY CM_DES_RMO"));
        while (q.next())
            CmbRamo->addItem(q.value(1).toString(), q.value(0));
    });
    connect(ChkSemFiltro, &QCheckBox::toggled, this, &TFrmRelatFornec::Filtra);
    // The activated signal comes from a choice by the user, not from a change made in code. While
    // "Sem filtro" is ticked such a choice reloads the list but does not narrow it.
    connect(CmbRamo, &QComboBox::activated, this, &TFrmRelatFornec::Filtra);
    connect(BtnMalaDireta, &QPushButton::clicked, this, &TFrmRelatFornec::BtnMalaDiretaClick);
    connect(BtnImprimir, &QPushButton::clicked, this, &TFrmRelatFornec::BtnImprimirClick);
    connect(BtnCSV, &QPushButton::clicked, this, &TFrmRelatFornec::BtnCSVClick);
    Filtra();
}

void TFrmRelatFornec::Filtra()
{
    TentaCadastro(m_p, [this] {
        const bool todos = ChkSemFiltro->isChecked();
        // Unticked before any choice: the first line of business of the list.
        const QVariant ramo = CmbRamo->count() == 0 ? QVariant(-1)
                                                    : CmbRamo->itemData(CmbRamo->currentIndex() < 0 ? 0 : CmbRamo->currentIndex());
        // The same condition goes into the list query and the count query, which is why both give
        // TAB_CAD_FOR the alias F. With "Sem filtro" ticked it is empty and there is no :RMO to
        // bind.
        const QString onde = todos ? QString() : QStringLiteral(" WHERE F.CM_COD_RMO = :RMO");
        QSqlQuery q(m_p.DBAUTO());
        // The LEFT JOIN keeps suppliers whose line of business is blank or no longer registered;
        // their RAMO comes back null. Keep the column order: the titles below and the report both
        // go by position.
        q.prepare(QStringLiteral("SELECT F.CM_RAZ_SOC, F.CM_UF_FOR, F.CM_CID_FOR, F.CM_END_FOR, F.CM_NUM_END, F.CM_TEL1_FOR, "
                                 "F.CM_TEL2_FOR, F.CM_MAIL_FOR, R.CM_DES_RMO RAMO, F.CM_FAX_FOR FROM TAB_CAD_FOR F "
                                 "LEFT JOIN TAB_CAD_RMO R ON R.CM_COD_RMO = F.CM_COD_RMO")
                  + onde + QStringLiteral(" ORDER BY F.CM_RAZ_SOC"));
        if (!todos)
            q.bindValue(QStringLiteral(":RMO"), ramo);
        Executa(q);
        QryFornec->setQuery(std::move(q));
        // The model may load a large result in batches, and rowCount tells only what is loaded.
        // Fetching to the end here lets the report and the mailing walk all the rows.
        while (QryFornec->canFetchMore())
            QryFornec->fetchMore();
        const QStringList t = {s("Razão"),      s("UF"),      s("Cidade"), s("Endereço"), s("Nº"),
                               s("Telefone 1"), s("Telefone 2"), s("e-mail"), s("Ramo"),     s("Fax")};
        // Titles can be set only for columns the model has, so this comes after setQuery.
        for (int i = 0; i < t.size(); ++i)
            QryFornec->setHeaderData(i, Qt::Horizontal, t.at(i));
        QSqlQuery c(m_p.DBAUTO());
        c.prepare(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_FOR F") + onde);
        if (!todos)
            c.bindValue(QStringLiteral(":RMO"), ramo);
        Executa(c);
        // Counted with its own query on the suppliers alone, under the same filter, and not taken
        // from the rows of the grid.
        iQuantidade = c.next() ? c.value(0).toInt() : 0;
        LblQtd->setText(s("Fornecedores selecionados: %1").arg(iQuantidade));
    });
}

void TFrmRelatFornec::BtnMalaDiretaClick()
{
    if (QryFornec->rowCount() == 0) {
        m_p.Mensagens().Aviso(s("Nenhum fornecedor selecionado."), QStringLiteral("Aviso"));
        return;
    }
    // The listed suppliers' addresses (those with an at sign) go to the mailing's list.
    const int iColMail = QryFornec->record().indexOf(QStringLiteral("CM_MAIL_FOR"));
    QStringList emails;
    for (int i = 0; i < QryFornec->rowCount(); ++i) {
        // A null address becomes an empty text here and is left out for want of the at sign.
        // Repeated addresses stay repeated, and the mailing opens even when the list ends up
        // empty.
        const QString e = QryFornec->index(i, iColMail).data().toString().trimmed();
        if (e.contains(QLatin1Char('@')))
            emails << e;
    }
    Janelas::AbreModal(QStringLiteral("TFrmNovoMalaDirFornec"), m_p, this, {{"bRelat", true}, {"slEmails", emails}});
}

void TFrmRelatFornec::BtnImprimirClick()
{
    TRelatorio r(m_p, QStringLiteral("RelatFornec"));
    if (!r.Valido()) {
        m_p.Mensagens().Erro(r.Erro());
        return;
    }
    QString empresa;
    // The heading takes the company with the lowest code. If there is none, the name stays empty
    // and the report goes on.
    TentaCadastro(m_p, [&] {
        QSqlQuery q(m_p.DBAUTO());
        Executa(q, QStringLiteral("SELECT CM_RAZ_SOC FROM TAB_CAD_AUT ORDER BY CM_COD_AUT"));
        if (q.next())
            empresa = q.value(0).toString();
    });
    r.DefineParametro(QStringLiteral("empresa"), empresa);
    r.DefineParametro(QStringLiteral("data"), m_p.DataServidor().toString(QStringLiteral("dd/MM/yyyy")));
    QSqlQueryModel& m = *QryFornec;
    QList<QVariantMap> linhas;
    // Positions follow Filtra's SELECT, counted from 0: 0 is the name, 5 the first telephone, 7
    // the e-mail and 8 the line of business. A column put in before one of these shifts the
    // numbers here.
    for (int i = 0; i < m.rowCount(); ++i)
        linhas.append({{QStringLiteral("CM_RAZ_SOC"), m.index(i, 0).data()},
                       {QStringLiteral("CM_TEL1_FOR"), m.index(i, 5).data()},
                       {QStringLiteral("CM_MAIL_FOR"), m.index(i, 7).data()},
                       {QStringLiteral("RAMO"), m.index(i, 8).data()}});
    r.DefineDados(TDadosRelatorio::DasLinhas(linhas));
    // A false result with no error text ends quietly; a message appears only when the report gives
    // one.
    if (!r.Visualiza(this) && !r.Erro().isEmpty())
        m_p.Mensagens().Erro(r.Erro());
}

void TFrmRelatFornec::BtnCSVClick()
{
    Texto::GeraCSV(*QryFornec, m_p.Mensagens(), this);
}
