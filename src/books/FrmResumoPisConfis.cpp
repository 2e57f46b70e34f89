/*
 * Asks for a period and prints the PIS/COFINS summary or saves it as a PDF. Each action creates
 * its own TFrmDMResumoPisCofins on the stack and copies the dates from the period group at that
 * moment, so nothing is kept between two runs. The PDF button only obtains a path; SalvaPDF does
 * the work and reports the result.
 */
#include "books/FrmResumoPisConfis.h"

#include "books/FrmDMResumoPisCofins.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "ui/Editores.h"
#include "ui/GrupoPeriodo.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmResumoPisConfis);

TFrmResumoPisConfis::TFrmResumoPisConfis(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal)
{
    setObjectName(QStringLiteral("FrmResumoPisConfis"));
    setWindowTitle(QStringLiteral("RESUMO PIS/COFINS"));
    m_p.LigaPrevineFormHide(this);
    auto* lay = new QVBoxLayout(this);
    Periodo = new TGrupoPeriodo(m_p, this, false);
    Periodo->setTitle(QStringLiteral("SELECIONE O PERÍODO"));
    Periodo->sAvisoFim = QStringLiteral("A data de \"ATÉ\" não pode ser menor que a data \"DE\".");
    Periodo->Inicia();
    lay->addWidget(Periodo);
    auto* b = new QHBoxLayout;
    BtnImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    BtnImprimir->setObjectName(QStringLiteral("BtnImprimir"));
    cxButton1 = new QPushButton(QStringLiteral("Salvar em PDF"), this);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    b->addWidget(BtnImprimir);
    b->addWidget(cxButton1);
    lay->addLayout(b);
    connect(BtnImprimir, &QPushButton::clicked, this, [this] { BtnImprimirClick(); });
    connect(cxButton1, &QPushButton::clicked, this, [this] { cxButton1Click(); });
}

void TFrmResumoPisConfis::BtnImprimirClick()
{
    TFrmDMResumoPisCofins dm(m_p);
    dm.dDataIni = Periodo->Inicio();
    dm.dDataFim = Periodo->Fim();
    // A false result with an empty error text passes without a message, so only a failure that has
    // something to say is shown.
    if (!dm.Imprimir(this) && !dm.Erro().isEmpty())
        m_p.Mensagens().Erro(dm.Erro(), QStringLiteral("ERRO"));
}

void TFrmResumoPisConfis::cxButton1Click()
{
    // The dialog's own overwrite question is turned off because GerarPDF asks it, and the user
    // would otherwise answer twice. The report is also the one that completes the name: "resumo"
    // becomes "resumo.PDF", which is the file that has to be checked.
    const QString caminho = QFileDialog::getSaveFileName(this, QString(), QStringLiteral("RESUMO_PISCOFINS"),
                                                         QStringLiteral("Documento *.pdf (*.pdf)"), nullptr,
                                                         QFileDialog::DontConfirmOverwrite);
    // A cancelled dialog returns an empty path, and then nothing is generated or reported.
    if (!caminho.isEmpty())
        SalvaPDF(caminho);
}

// Takes the path as a parameter, so it can run without the file dialog. Both outcomes show a
// message, and the return value repeats the outcome for the caller.
bool TFrmResumoPisConfis::SalvaPDF(const QString& sCaminho)
{
    TFrmDMResumoPisCofins dm(m_p);
    dm.dDataIni = Periodo->Inicio();
    dm.dDataFim = Periodo->Fim();
    const bool ok = dm.GerarPDF(sCaminho);
    if (ok)
        m_p.Mensagens().Informacao(QStringLiteral("Arquivo gerado com sucesso."), kInformacao);
    else
        m_p.Mensagens().Informacao(QStringLiteral("Não foi possível gerar o PDF."), kInformacao);
    return ok;
}
