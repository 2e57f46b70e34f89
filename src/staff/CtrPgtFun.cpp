#include "staff/CtrPgtFun.h"

#include "ui/Editores.h"
#include "ui/GrupoPeriodo.h"
#include "pickers/FrmSelProf.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "context/TextoArquivos.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "online/EnviodeEmail.h"
#include "reports/Relatorio.h"
#include "staff/PagtoProf.h"
#include "staff/AjudaProf.h"
#include "ui/Controles.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmCtrPgtFun);

TCtrPgtFun::TLista TCtrPgtFun::Filtra() const
{
    TLista r;
    // Posted payments only: one being built is no payment yet.
    QString sql = QStringLiteral("SELECT P.CM_COD_PGT, F.CM_NOM_FUN, P.CM_DAT_PGT, P.CM_DES_PGT, P.CM_TOT_PGT FROM TAB_PGT_FUN P "
                                 "JOIN TAB_CAD_FUN F ON F.CM_COD_FUN = P.CM_COD_FUN WHERE P.CM_CONEXAO IS NULL");
    QVariantList v;
    if (iCodFun > 0) {
        sql += QStringLiteral(" AND P.CM_COD_FUN = ?");
        v << iCodFun;
    }
    if (!bIgnoraPeriodo) {
        sql += QStringLiteral(" AND P.CM_DAT_PGT BETWEEN ? AND ?");
        v << dataIni << dataFim;
    }
    sql += QStringLiteral(" ORDER BY P.CM_COD_FUN, P.CM_DAT_PGT, P.CM_COD_PGT");
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), sql, v);
    while (q.next()) {
        TPagamento p{q.value(0).toInt(), q.value(1).toString().trimmed(), q.value(2).toDate(), q.value(3).toString().trimmed(),
                     TCentavos::DeColuna(q.value(4))};
        r.total += p.total;
        r.pagamentos << p;
    }
    return r;
}

TDadosRelatorio TCtrPgtFun::Dados(const TLista& l)
{
    QList<QVariantMap> r;
    for (const TPagamento& p : l.pagamentos)
        r << QVariantMap{{QStringLiteral("CM_NOM_FUN"), p.sProfissional},
                         {QStringLiteral("CM_DAT_PGT"), p.data},
                         {QStringLiteral("CM_DES_PGT"), p.sDescricao},
                         {QStringLiteral("CM_TOT_PGT"), p.total.Reais()}};
    return TDadosRelatorio::DasLinhas(r);
}

bool TCtrPgtFun::prepara(TRelatorio& r) const
{
    const TLista l = Filtra();
    r.DefineEmpresa();
    r.DefineParametro(QStringLiteral("lblDataIni"), bIgnoraPeriodo ? QStringLiteral("...") : dataIni.toString(QStringLiteral("dd/MM/yyyy")));
    r.DefineParametro(QStringLiteral("lblDataFim"), bIgnoraPeriodo ? QStringLiteral("...") : dataFim.toString(QStringLiteral("dd/MM/yyyy")));
    r.DefineParametro(QStringLiteral("total"), l.total.Texto());
    r.DefineDados(Dados(l));
    return true;
}

bool TCtrPgtFun::GerarPDF(const QString& sCaminho, QString& erro) const
{
    const bool ok = TRelatorio::Emite(
        m_p, QStringLiteral("CtrPgtFuncionarios"), [this](TRelatorio& r) { return prepara(r); }, [&](TRelatorio& r) { return r.GeraPDF(sCaminho); },
        erro);
    return ok && QFileInfo::exists(TRelatorio::CaminhoPDF(sCaminho));
}

bool TCtrPgtFun::Imprimir(QString& erro, QWidget* pai) const
{
    return TRelatorio::Emite(
        m_p, QStringLiteral("CtrPgtFuncionarios"), [this](TRelatorio& r) { return prepara(r); }, [pai](TRelatorio& r) { return r.Visualiza(pai); },
        erro);
}

namespace {
QTableWidgetItem* celulaCtr(const QString& texto)
{
    auto* i = new QTableWidgetItem(texto);
    i->setFlags(i->flags() & ~Qt::ItemIsEditable);
    return i;
}
} // namespace

TFrmCtrPgtFun::TFrmCtrPgtFun(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), Logica(principal), m_p(principal)
{
    setObjectName(QStringLiteral("FrmCtrPgtFun"));
    setWindowTitle(s("CONTROLE DE PAGAMENTOS DOS PROFISSIONAIS"));
    auto* lay = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    EdtProfissional = cria<QLineEdit>(this, "EdtProfissional");
    EdtProfissional->setReadOnly(true);
    EdtProfissional->setText(s("TODOS"));
    ImgSelProf = cria<QPushButton>(this, "ImgSelProf");
    ImgSelProf->setText(s("Selecionar"));
    BtnTodos = cria<QPushButton>(this, "BtnTodos");
    BtnTodos->setText(s("Todos"));
    Periodo = new TGrupoPeriodo(m_p, this, true);
    CmbBoxMes = Periodo->CmbBoxMes;
    datapickini = Periodo->datapickini;
    Datapickfim = Periodo->Datapickfim;
    chkignora = Periodo->chkignora;
    chkignora->setText(s("Ignorar período"));
    Periodo->Inicia();
    topo->addWidget(new QLabel(s("Selecione o profissional"), this));
    topo->addWidget(EdtProfissional, 1);
    topo->addWidget(ImgSelProf);
    topo->addWidget(BtnTodos);
    topo->addStretch(1);
    topo->addWidget(CriaAjudaPagamentos(m_p, this, {{s("Consultar/Gerar/Imprimir controle de pagamentos dos profissionais"), 288}}));
    lay->addLayout(topo);
    lay->addWidget(Periodo);
    DbGridHist = CriaGradeLeitura(this, "DbGridHist", {s("Profissional"), s("Data"), s("Descrição"), s("Total R$")});
    GrdLanc = CriaGradeLeitura(this, "GrdLanc", {s("Lançamento"), s("Tipo"), s("Valor R$")});
    lay->addWidget(DbGridHist, 2);
    lay->addWidget(GrdLanc, 1);
    auto* base = new QHBoxLayout;
    lblTotPago = cria<QLabel>(this, "lblTotPago");
    base->addWidget(new QLabel(s("TOTAL SELECIONADO (R$)"), this));
    base->addWidget(lblTotPago);
    base->addStretch();
    BtnPdf = cria<QPushButton>(this, "BtnPdf");
    BtnPdf->setText(s("Salvar em PDF"));
    BtnImprimir = cria<QPushButton>(this, "BtnImprimir");
    BtnImprimir->setText(s("Imprimir"));
    BtnEmail = cria<QPushButton>(this, "BtnEmail");
    BtnEmail->setText(s("Enviar por e-mail"));
    BtnCsv = cria<QPushButton>(this, "BtnCsv");
    BtnCsv->setText(s("Salvar em *.CSV"));
    for (QPushButton* b : {ImgSelProf, BtnTodos, BtnImprimir, BtnPdf, BtnEmail, BtnCsv}) {
        b->setAutoDefault(false);
        if (b == BtnImprimir || b == BtnPdf || b == BtnEmail || b == BtnCsv)
            base->addWidget(b);
    }
    lay->addLayout(base);

    EscolheProfissional = [this] {
        return TFrmSelProf::Escolhe(m_p, this).value_or(-1);
    };
    PedeCaminhoPDF = [this] { return Texto::PedeCaminhoSalvaPDF(QStringLiteral("PAGTOSPROF"), m_p.Mensagens(), this); };
    connect(ImgSelProf, &QPushButton::clicked, this, [this] {
        const int cod = EscolheProfissional ? EscolheProfissional() : -1;
        // A cancelled choice goes back to every professional.
        Logica.iCodFun = cod > 0 ? cod : -1;
        EdtProfissional->setText(cod > 0 ? Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_NOM_FUN FROM TAB_CAD_FUN WHERE CM_COD_FUN = ?"), {cod})
                                               .toString()
                                               .trimmed()
                                         : s("TODOS"));
        Filtra();
    });
    connect(BtnTodos, &QPushButton::clicked, this, [this] {
        Logica.iCodFun = -1;
        EdtProfissional->setText(s("TODOS"));
        Filtra();
    });
    // A month chosen, a date accepted or "Ignorar período" clicked.
    connect(Periodo, &TGrupoPeriodo::mudou, this, &TFrmCtrPgtFun::Filtra);
    connect(DbGridHist, &QTableWidget::currentCellChanged, this, [this](int linha) { mostraLancamentos(linha); });
    connect(BtnPdf, &QPushButton::clicked, this, &TFrmCtrPgtFun::BtnPdfClick);
    connect(BtnEmail, &QPushButton::clicked, this, &TFrmCtrPgtFun::BtnEmailClick);
    connect(BtnImprimir, &QPushButton::clicked, this, &TFrmCtrPgtFun::BtnImprimirClick);
    connect(BtnCsv, &QPushButton::clicked, this, &TFrmCtrPgtFun::BtnCsvClick);
    resize(760, 520);
    Filtra();
}

void TFrmCtrPgtFun::Filtra()
{
    Logica.dataIni = datapickini->date();
    Logica.dataFim = Datapickfim->date();
    Logica.bIgnoraPeriodo = chkignora->isChecked();
    try {
        m_lista = Logica.Filtra();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        m_lista = {};
    }
    DbGridHist->setRowCount(m_lista.pagamentos.size());
    for (int i = 0; i < m_lista.pagamentos.size(); ++i) {
        const auto& p = m_lista.pagamentos.at(i);
        DbGridHist->setItem(i, 0, celulaCtr(p.sProfissional));
        DbGridHist->setItem(i, 1, celulaCtr(p.data.toString(QStringLiteral("dd/MM/yyyy"))));
        DbGridHist->setItem(i, 2, celulaCtr(p.sDescricao));
        DbGridHist->setItem(i, 3, celulaCtr(p.total.Texto()));
    }
    lblTotPago->setText(m_lista.total.Texto());
    // The row under the cursor may now hold another payment: its entries, not the last one's.
    mostraLancamentos(DbGridHist->currentRow());
}

void TFrmCtrPgtFun::mostraLancamentos(int linha)
{
    const auto l = linha >= 0 && linha < m_lista.pagamentos.size() ? TPagtoProf(m_p).Lancamentos(m_lista.pagamentos.at(linha).iCodPgt)
                                                                   : QList<TPagtoProf::TLancamento>{};
    GrdLanc->setRowCount(l.size());
    for (int i = 0; i < l.size(); ++i) {
        GrdLanc->setItem(i, 0, celulaCtr(l.at(i).sDescricao));
        GrdLanc->setItem(i, 1, celulaCtr(l.at(i).bCredito ? s("PROVENTO") : s("DESCONTO")));
        GrdLanc->setItem(i, 2, celulaCtr(l.at(i).valor.Texto()));
    }
}

void TFrmCtrPgtFun::BtnPdfClick()
{
    const QString caminho = PedeCaminhoPDF ? PedeCaminhoPDF() : QString();
    if (caminho.isEmpty())
        return;
    QString erro;
    if (Logica.GerarPDF(caminho, erro))
        m_p.Mensagens().Informacao(s("Arquivo gerado com sucesso!"), kInformacao);
    else
        m_p.Mensagens().Informacao(s("Não foi possível gerar o PDF."), kInformacao);
}

void TFrmCtrPgtFun::BtnImprimirClick()
{
    QString erro;
    if (!Logica.Imprimir(erro, this) && !erro.isEmpty())
        m_p.Mensagens().Erro(erro);
}

void TFrmCtrPgtFun::BtnEmailClick()
{
    const QString arquivo = TRelatorio::NomePDFTemporario(QStringLiteral("PAGTOSPROF"));
    QString erro;
    if (!Logica.GerarPDF(arquivo, erro)) {
        m_p.Mensagens().Informacao(s("Não foi possível gerar o PDF."), kInformacao);
        return;
    }
    TEnviodeEmail::TPedido envio;
    envio.tipoEmail = TtipoEmails::tpCtrPgtFun;
    envio.iCodCli = -1;
    envio.anexos.append({arquivo, true});
    TEnviodeEmail::AbreJanela(m_p, this, envio);
    QFile::remove(arquivo);
}

void TFrmCtrPgtFun::BtnCsvClick()
{
    if (PedeCaminhoCSV)
        Texto::GeraCSV(*DbGridHist->model(), PedeCaminhoCSV(), m_p.Mensagens());
    else
        Texto::GeraCSV(*DbGridHist->model(), m_p.Mensagens(), this);
}
