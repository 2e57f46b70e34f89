/*
 * Lists the planned receipts with their total and lets the user receive one, change its date or
 * note, print the list or save it as PDF. The constructor sets the callbacks that open other
 * windows, has the inherited monta build the frame and then hides or empties what this list
 * doesn't use. Filtro is the one source of conditions: lista and preparaImpressao both start from
 * it, so screen and report ask for the same rows. Row actions take the current row, hand its keys
 * and a callback to Logica, then read the list again or correct the one cell.
 */
#include "receivables/FrmCtrPrevisto.h"

#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "receivables/FrmDMImpCtrPrevisto.h"
#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "context/TextoArquivos.h"
#include "ui/Controles.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

TFrmCtrPrevisto::TFrmCtrPrevisto(TDMPrincipal& principal, QWidget* parent)
    : TFrmCtrRecebimentos(principal, parent, "FrmCtrPrevisto", s("CONTROLE DE RECEBIMENTOS PREVISTOS")), Logica(principal)
{
    // Handed to Logica.Recebe, so the rules can open a window without knowing this one. It looks
    // up m_p and this at call time, so it must not outlive the window.
    Abre = [this](const QString& sClasse, const Janelas::Propriedades& props) {
        return Janelas::AbreModalEsmaecido(sClasse, m_p, this, props);
    };
    Escolhe = [this](const QString& sClasse, const Janelas::Propriedades& props) {
        return Janelas::AbreEscolhaEsmaecido(sClasse, m_p, this, props).escolha;
    };
    // Returns an empty string when the dialog is cancelled or yields no file; SalvarEmPDF takes
    // that as a cancellation and says nothing.
    PedeArquivoPDF = [this] {
        QFileDialog SaveDlgPDF(this, s("Salvar em *.PDF"), Texto::PastaPDF());
        SaveDlgPDF.setObjectName(QStringLiteral("SaveDlgPDF"));
        SaveDlgPDF.setAcceptMode(QFileDialog::AcceptSave);
        SaveDlgPDF.setNameFilter(QStringLiteral("*.PDF (*.pdf *.PDF)"));
        SaveDlgPDF.setOption(QFileDialog::DontConfirmOverwrite); // the report asks
        SaveDlgPDF.selectFile(QStringLiteral("CTRPREVISTOS.PDF"));
        if (SaveDlgPDF.exec() != QDialog::Accepted || SaveDlgPDF.selectedFiles().isEmpty())
            return QString();
        return SaveDlgPDF.selectedFiles().constFirst();
    };

    // An empty, hidden widget fills the search place that monta takes as its first argument.
    auto* pesquisa = new QWidget(this);
    pesquisa->hide();
    auto* total = new QGroupBox(s("TOTAL"), this);
    EdtTotal = CriaSomenteLeitura(total, "EdtTotal", true);
    EdtTotal->setText(QStringLiteral("0,00"));
    (new QHBoxLayout(total))->addWidget(EdtTotal);

    m_topicosAjuda = {s("Consultar/Gerar/Imprimir controle de recebimentos previstos"), s("Lançar recebimento previsto")};
    m_sPaginaAjuda = QStringLiteral("previstos");
    monta(pesquisa, total,
          {{"CM_COD_FATURA", "Fatura", TTipoColunaCtr::Fatura},
           {"NUMERO", "OS/Venda"},
           {"CM_DAT_PGT", "Data", TTipoColunaCtr::Data},
           {"CM_BOM_PAR", "Bom para", TTipoColunaCtr::Data},
           {"CM_VAL_PGT", "Valor", TTipoColunaCtr::Dinheiro},
           {"CM_PAR_CEL", "Parcela"},
           {"NOMECLIENTE", "Cliente"},
           {"CM_OBS", "Observação"}},
          {QStringLiteral("CM_DAT_PGT"), QStringLiteral("CM_BOM_PAR"), QStringLiteral("CM_VAL_PGT")});

    // No settled box, no options: a planned receipt is settled by receiving it.
    chkBaixados->setChecked(false);
    chkBaixados->hide();
    BtnOpcoes->hide();
    // QMenu::clear also deletes the actions the menu owns, so pointers to the earlier entries must
    // not be used after this.
    PopImprimir->clear();
    QAction* imprimir = PopImprimir->addAction(s("Imprimir"));
    imprimir->setObjectName(QStringLiteral("Imprimir1"));
    QAction* pdf = PopImprimir->addAction(s("Salvar em *.PDF"));
    pdf->setObjectName(QStringLiteral("SalvaremPDF1"));
    connect(imprimir, &QAction::triggered, this, &TFrmCtrPrevisto::Imprimir);
    connect(pdf, &QAction::triggered, this, &TFrmCtrPrevisto::SalvarEmPDF);
    PopGrade->clear();
    QAction* obs = PopGrade->addAction(s("Alterar observação"));
    obs->setObjectName(QStringLiteral("Alterarobservacao1"));
    QAction* bomPara = PopGrade->addAction(s("Alterar Bom para"));
    bomPara->setObjectName(QStringLiteral("AlterarBompara1"));
    connect(obs, &QAction::triggered, this, &TFrmCtrPrevisto::AlteraObservacao);
    connect(bomPara, &QAction::triggered, this, &TFrmCtrPrevisto::AlteraBomPara);
}

// The filter comes by reference, so the rule can correct it in place as well as give its verdict.
bool TFrmCtrPrevisto::normaliza(TFiltroRecebimentos& f)
{
    return TCtrPrevisto::Normaliza(f, m_p.Mensagens());
}

TFiltroRecebimentos TFrmCtrPrevisto::Filtro() const
{
    TFiltroRecebimentos f;
    preencheFiltro(f);
    // Set after preencheFiltro, so it wins over whatever that wrote in the field.
    f.bBaixados = false;
    return f;
}

// List and total use the same filter object and so cannot disagree. An empty list shows a zero
// total without a second query. Database errors are not caught here and pass to the caller.
bool TFrmCtrPrevisto::lista()
{
    const TFiltroRecebimentos f = Filtro();
    m_modelo->setQuery(Logica.AbreLista(f));
    EdtTotal->setText((m_modelo->rowCount() > 0 ? Logica.Total(f) : TCentavos()).Texto());
    return true;
}

void TFrmCtrPrevisto::Recebe()
{
    const int l = LinhaAtual();
    try {
        // Without a current row, -1 goes in as the invoice along with the row count, and Logica
        // decides what to do.
        Logica.Recebe(m_modelo->rowCount(), l < 0 ? -1 : m_modelo->Campo(l, QStringLiteral("CM_COD_FATURA")).toInt(), Abre);
    } catch (const TErroBanco& e) {
        mostraErro(e.Mensagem());
    }
    // Runs after a caught database error too, so the row shows what is really stored.
    if (l >= 0)
        Filtra();
}

void TFrmCtrPrevisto::AlteraBomPara()
{
    const int l = LinhaAtual();
    if (l < 0)
        return;
    try {
        // The list is read again only when Logica reports a change; a cancelled choice keeps the
        // current row and scroll position.
        if (Logica.AlteraBomPara(m_modelo->rowCount(), m_modelo->Codigo(l), m_modelo->Campo(l, QStringLiteral("CM_BOM_PAR")).toDate(), Escolhe))
            Filtra();
    } catch (const TErroBanco& e) {
        mostraErro(e.Mensagem());
    }
}

void TFrmCtrPrevisto::AlteraObservacao()
{
    const int l = LinhaAtual();
    if (l < 0)
        return;
    // Carries the old note in and the new one out, which Mostra then puts in the cell.
    QString obs = m_modelo->Valor(l, QStringLiteral("CM_OBS")).toString().trimmed();
    // The note is shown in place; the list is not read again.
    if (Logica.AlteraObservacao(m_modelo->rowCount(), m_modelo->Codigo(l), m_modelo->Campo(l, QStringLiteral("CM_COD_FATURA")).toInt(),
                                obs, Escolhe))
        m_modelo->Mostra(l, QStringLiteral("CM_OBS"), obs);
}

bool TFrmCtrPrevisto::preparaImpressao(TFrmDMImpCtrPrevisto& imp)
{
    if (m_modelo->rowCount() == 0) {
        m_p.Mensagens().Informacao(s("Não há relação de previstos a ser impressa."), kAviso);
        return false;
    }
    const TConsultaRecebimentos c = Logica.Lista(Filtro());
    imp.sSqlLista = c.sSql;
    imp.valoresLista = c.valores;
    imp.bNumeros = chkNumeros->isChecked();
    imp.sDataPeriodo = TextoPeriodo();
    imp.sCliente = EdtCliente->text();
    // MarcasStatus fills four marks, but this report has no use for the settled one, so it lands
    // in a local and is dropped.
    bool bBaixados = false;
    MarcasStatus(imp.bTodos, bBaixados, imp.bPendentes, imp.bVencidos);
    imp.sTotal = EdtTotal->text();
    imp.iQtdCop = 1;
    return true;
}

void TFrmCtrPrevisto::Imprimir()
{
    TFrmDMImpCtrPrevisto imp(m_p);
    if (!preparaImpressao(imp))
        return;
    // A false result without error text ends silently; only a failure with a text is told.
    if (!imp.Imprimir() && !imp.Erro().isEmpty())
        mostraErro(imp.Erro());
}

void TFrmCtrPrevisto::SalvarEmPDF()
{
    TFrmDMImpCtrPrevisto imp(m_p);
    if (!preparaImpressao(imp))
        return;
    // Asked only once the list is known to have rows. The test matters because calling an empty
    // std::function throws; without a callback the save ends as if cancelled.
    const QString caminho = PedeArquivoPDF ? PedeArquivoPDF() : QString();
    if (caminho.trimmed().isEmpty())
        return;
    // The name as typed, ".PDF" added when it has no extension of its own; the folder kept.
    const bool ok = imp.GerarPDF(caminho.trimmed());
    m_p.Mensagens().Informacao(ok ? s("Arquivo gerado com sucesso!") : s("Não foi possível gerar o PDF."), kInformacao);
}

REGISTRA_JANELA(TFrmCtrPrevisto);
