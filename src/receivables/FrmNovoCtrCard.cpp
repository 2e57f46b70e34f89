/*
 * Shows the card receivables in the grid of TFrmCtrRecebimentos and passes the user's changes on
 * to Logica, which does the database work. The search fields become a TFiltroCtrCard in Filtro(),
 * and lista() uses that one filter for both the rows and the two totals. Edits in the grid come in
 * through altera(), while the bulk marks hang on the options menu and list again when done.
 * Database errors raised by these edits and marks are caught here and shown as a message, so the
 * window stays open.
 */
#include "receivables/FrmNovoCtrCard.h"

#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "receivables/FrmDMImpCtrChq.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/Controles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

namespace {

QString escolhaNovoCtrCard(const QComboBox* c)
{
    return c->currentIndex() <= 0 ? QString() : c->currentText();
}

} // namespace

TFrmNovoCtrCard::TFrmNovoCtrCard(TDMPrincipal& principal, QWidget* parent)
    : TFrmCtrRecebimentos(principal, parent, "FrmNovoCtrCard", s("CONTROLE DE CARTÕES")), Logica(principal)
{
    auto* pesquisa = new QGroupBox(s("PESQUISA"), this);
    auto* layPesq = new QGridLayout(pesquisa);
    CmbBandeira = cria<QComboBox>(pesquisa, "CmbBandeira");
    CmbTipo = cria<QComboBox>(pesquisa, "CmbTipo");
    CmbOperadora = cria<QComboBox>(pesquisa, "CmbOperadora");
    EdtNumApr = cria<QLineEdit>(pesquisa, "EdtNumApr");
    // Position in this list is the column in the search box: "Tipo" is entry 1, so its caption
    // goes to row 0, column 1 and CmbTipo right below it in row 1. The captions are raw UTF-8
    // bytes, hence fromUtf8.
    const QList<QPair<const char*, QWidget*>> campos{
        {"Bandeira", CmbBandeira}, {"Tipo", CmbTipo}, {"Operadora", CmbOperadora}, {"Nº aprovação", EdtNumApr}};
    for (int i = 0; i < campos.size(); ++i) {
        layPesq->addWidget(new QLabel(QString::fromUtf8(campos[i].first), pesquisa), 0, i);
        layPesq->addWidget(campos[i].second, 1, i);
    }
    auto* totais = new QWidget(this);
    auto* layTotais = new QHBoxLayout(totais);
    layTotais->setContentsMargins(0, 0, 0, 0);
    auto* bruto = new QGroupBox(s("TOTAL BRUTO"), totais);
    auto* liquido = new QGroupBox(s("TOTAL LÍQUIDO"), totais);
    EdtTotalBruto = CriaSomenteLeitura(bruto, "EdtTotalBruto", true);
    EdtTotalLiquido = CriaSomenteLeitura(liquido, "EdtTotalLiquido", true);
    for (auto [caixa, edt] : {std::pair{bruto, EdtTotalBruto}, std::pair{liquido, EdtTotalLiquido}}) {
        edt->setText(QStringLiteral("0,00"));
        (new QHBoxLayout(caixa))->addWidget(edt);
        layTotais->addWidget(caixa);
    }

    // The first name of each column is the field name that altera() gets back on an edit. Only
    // CM_BAX_PGT, CM_LAN_FLX and CM_NOM_OPE have a branch there, so another column made editable
    // here would be ignored until it gets one too.
    monta(pesquisa, totais,
          {{"CM_COD_FATURA", "Fatura", TTipoColunaCtr::Fatura},
           {"NUMERO", "OS/Venda"},
           {"CM_DAT_PGT", "Data", TTipoColunaCtr::Data},
           {"CM_VAL_PGT", "Valor", TTipoColunaCtr::Dinheiro},
           {"CM_BOM_PAR", "Bom para", TTipoColunaCtr::Data},
           {"CM_TAR_IFA", "Tarifa %", TTipoColunaCtr::Percentual},
           {"TARIFA", "Tarifa Valor", TTipoColunaCtr::Tarifa},
           {"CM_VAL_CARD", "Valor Líquido", TTipoColunaCtr::Dinheiro},
           {"CM_PAR_CEL", "Parcela"},
           {"CM_BND_CARD", "Bandeira"},
           {"CM_NOM_OPE", "Operador", TTipoColunaCtr::Editavel},
           {"CM_TIP_CARD", "Tipo"},
           {"CM_NUM_APR", "Nº Aprovação"},
           {"CM_BAX_PGT", "Baixa", TTipoColunaCtr::Caixa},
           {"CM_LAN_FLX", "Fluxo", TTipoColunaCtr::Caixa},
           {"BCOCONTA", "Banco/Conta"},
           {"CM_OBS", "Observação"}},
          {QStringLiteral("CM_DAT_PGT"), QStringLiteral("CM_BOM_PAR"), QStringLiteral("CM_VAL_PGT"), QStringLiteral("CM_VAL_CARD"),
           QStringLiteral("CM_BND_CARD"), QStringLiteral("CM_NUM_APR")});

    QAction* baixa = PopOpcoes->addAction(s("Marcar baixa (Todos da grade)"));
    baixa->setObjectName(QStringLiteral("MarcarBaixa1"));
    QAction* fluxo = PopOpcoes->addAction(s("Marcar Lançar no fluxo (Todos da grade)"));
    fluxo->setObjectName(QStringLiteral("MarcarFluxo1"));
    connect(baixa, &QAction::triggered, this, [this] {
        try {
            // Only the open ones are settled: the rules look at each row's flag as stored.
            Logica.MarcaBaixaTodos(m_modelo->rowCount(), codigosDaGrade());
        } catch (const TErroBanco& e) {
            mostraErro(e.Mensagem());
        }
        // Runs after a database error as well, so the grid goes back to what is really stored.
        Filtra();
    });
    connect(fluxo, &QAction::triggered, this, [this] {
        try {
            Logica.MarcaFluxoTodos(m_modelo->rowCount(), codigosDaGrade());
        } catch (const TErroBanco& e) {
            mostraErro(e.Mensagem());
        }
        Filtra();
    });
    // activated fires only when the user picks an entry, so filling the combos in inicia() and the
    // reset in lista() do not set off a new listing.
    for (QComboBox* c : {CmbBandeira, CmbTipo, CmbOperadora})
        connect(c, QOverload<int>::of(&QComboBox::activated), this, &TFrmNovoCtrCard::Filtra);
    LigaEnter(EdtNumApr, [this] { Filtra(); });
}

void TFrmNovoCtrCard::inicia()
{
    try {
        // The catch-all entry has to go in first, since escolhaNovoCtrCard() takes index 0 as no
        // filter. Entries are appended without clearing, so a second run would double them. If a
        // read fails, the combos not yet reached stay empty, which also reads as no filter.
        CmbBandeira->addItem(s("Todas"));
        CmbBandeira->addItems(Logica.Bandeiras());
        CmbTipo->addItem(s("Todos"));
        CmbTipo->addItems(TCtrCard::Tipos());
        CmbOperadora->addItem(s("Todas"));
        CmbOperadora->addItems(Logica.Operadoras());
    } catch (const TErroBanco& e) {
        mostraErro(e.Mensagem());
    }
}

TFiltroCtrCard TFrmNovoCtrCard::Filtro() const
{
    TFiltroCtrCard f;
    preencheFiltro(f);
    f.sBandeira = escolhaNovoCtrCard(CmbBandeira);
    f.sTipo = escolhaNovoCtrCard(CmbTipo);
    f.sOperadora = escolhaNovoCtrCard(CmbOperadora);
    f.sNumApr = EdtNumApr->text();
    return f;
}

bool TFrmNovoCtrCard::lista()
{
    for (QComboBox* c : {CmbBandeira, CmbTipo, CmbOperadora})
        if (c->currentIndex() < 0 && c->count() > 0)
            c->setCurrentIndex(0);
    const TFiltroCtrCard f = Filtro();
    m_modelo->setQuery(Logica.AbreLista(f));
    // The totals are only asked for when there are rows; an empty list shows those of a default
    // TTotaisCtrCard.
    const TTotaisCtrCard t = m_modelo->rowCount() > 0 ? Logica.Totais(f) : TTotaisCtrCard{};
    EdtTotalBruto->setText(t.bruto.Texto());
    EdtTotalLiquido->setText(t.liquido.Texto());
    return true;
}

void TFrmNovoCtrCard::altera(int iLinha, const QString& sCampo, const QVariant& valor)
{
    const int iCodPgt = m_modelo->Codigo(iLinha);
    try {
        if (sCampo == QLatin1String("CM_BAX_PGT")) {
            // A change of settlement can alter which rows the status filter lets through, so a
            // change that was accepted lists everything again. The cash-flow mark below only
            // repaints its own cell, and a refusal (false) leaves the grid alone.
            if (Logica.AlteraBaixa(iCodPgt, valor.toString() == QLatin1String("S")))
                Filtra();
        } else if (sCampo == QLatin1String("CM_LAN_FLX")) {
            if (Logica.AlteraFluxo(iCodPgt, valor.toString() == QLatin1String("S")))
                m_modelo->Mostra(iLinha, sCampo, valor);
        } else if (sCampo == QLatin1String("CM_NOM_OPE")) {
            // The same trimmed text is stored and shown, so the cell matches the database without
            // a new listing.
            Logica.AlteraOperador(iCodPgt, valor.toString().trimmed());
            m_modelo->Mostra(iLinha, sCampo, valor.toString().trimmed());
        }
    } catch (const TErroBanco& e) {
        mostraErro(e.Mensagem());
    }
}

void TFrmNovoCtrCard::alteraDados()
{
    if (m_modelo->rowCount() == 0) {
        m_p.Mensagens().Informacao(s("Nenhum recebimento selecionado."), kInformacao);
        return;
    }
    // The flags tell the dialog which fields this kind of receivable uses: account and fee for a
    // card, but no cheque number. The list is read again however the dialog was closed.
    Janelas::AbreModalEsmaecido(QStringLiteral("TFrmAltDadosPgt"), m_p, this,
                                {{"iCodPgt", CodigoAtual()},
                                 {"bBancoConta", true},
                                 {"bBomPara", true},
                                 {"bLembrete", true},
                                 {"bTarifa", true},
                                 {"bObs", true},
                                 {"bNumChq", false}});
    Filtra();
}

void TFrmNovoCtrCard::Imprimir(bool bDetalhada)
{
    if (!podeImprimir(bDetalhada, s("Não há relação de cartões a ser impressa.")))
        return;
    TFrmDMImpCtrCard imp(m_p);
    const TConsultaRecebimentos c = Logica.Lista(Filtro());
    // The report gets the SQL together with its bound values; the two belong together and must
    // come from the same Lista() call.
    imp.sSqlLista = c.sSql;
    imp.valoresLista = c.valores;
    imp.bNumeros = chkNumeros->isChecked();
    imp.sDataPeriodo = TextoPeriodo();
    MarcasStatus(imp.bTodos, imp.bBaixados, imp.bPendentes, imp.bVencidos);
    imp.sTotal = EdtTotalBruto->text();
    imp.sTotLiquido = EdtTotalLiquido->text();
    imp.sBandeira = CmbBandeira->currentText();
    imp.sTipo = CmbTipo->currentText();
    imp.sOperadora = CmbOperadora->currentText();
    imp.sNAprovacao = EdtNumApr->text().trimmed().isEmpty() ? QStringLiteral("Sem Filtro") : EdtNumApr->text();
    imp.sCliente = EdtCliente->text();
    imp.iQtdCop = 1;
    imp.bDetalhada = bDetalhada;
    if (!imp.Imprimir())
        mostraErro(s("Não foi possível imprimir a relação de cartões: ") + imp.Erro());
}

REGISTRA_JANELA(TFrmNovoCtrCard);
