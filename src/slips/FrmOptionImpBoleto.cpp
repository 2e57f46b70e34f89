/*
 * Lists the slips that Logica loads, one checkable row each, and hands the ticked ones to
 * printing, PDF, e-mail or the remittance. The caller sets iCodCli, sCodParc and sEmail before
 * showing the window, since they reach Logica on the first show. Model rows and Logica.linhas
 * share the same index, and each button handler first calls leSelecao to copy the ticks across by
 * that index.
 */
#include "slips/FrmOptionImpBoleto.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "layouts/boleto/Boleto.h"
#include "slips/FrmDMGeraBoleto.h"

#include <QFile>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

TFrmOptionImpBoleto::TFrmOptionImpBoleto(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), Logica(principal), m_p(principal)
{
    setObjectName(QStringLiteral("FrmOptionImpBoleto"));
    setWindowTitle(s("BOLETO"));
    auto* lay = new QVBoxLayout(this);
    m_modelo = new QStandardItemModel(this);
    m_modelo->setHorizontalHeaderLabels({s("Selecionado"), s("Número"), s("Parcela"), s("Bom para"), s("Valor")});
    Grid = new QTableView(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setModel(m_modelo);
    // Stops the texts from being edited; the check boxes can still be toggled.
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->horizontalHeader()->setStretchLastSection(true);
    lay->addWidget(Grid);
    auto* grupo = new QGroupBox(s("COM SELECIONADOS"), this);
    auto* layG = new QHBoxLayout(grupo);
    // The pointer is taken by reference so that the member itself is assigned. Buttons appear in
    // call order, which is how the label about registered slips ends up between the two remittance
    // buttons.
    const auto botao = [&](QPushButton*& b, const char* nome, const char* texto) {
        b = new QPushButton(s(texto), grupo);
        b->setObjectName(QLatin1String(nome));
        layG->addWidget(b);
    };
    botao(BtnEmail, "BtnEmail", "Enviar por e-mail");
    botao(BtnPDF, "BtnPDF", "Salvar em PDF");
    botao(BtnImprimir, "BtnImprimir", "Imprimir");
    botao(BtnRemessa, "BtnRemessa", "Gerar Remessa");
    layG->addWidget(new QLabel(s("<Apenas para boletos com registro>"), grupo));
    botao(BtnIncluir, "BtnIncluir", "Incluir na Remessa Diária");
    lay->addWidget(grupo);
    connect(BtnEmail, &QPushButton::clicked, this, &TFrmOptionImpBoleto::BtnEmailClick);
    connect(BtnPDF, &QPushButton::clicked, this, &TFrmOptionImpBoleto::BtnPDFClick);
    connect(BtnImprimir, &QPushButton::clicked, this, &TFrmOptionImpBoleto::BtnImprimirClick);
    connect(BtnRemessa, &QPushButton::clicked, this, &TFrmOptionImpBoleto::BtnRemessaClick);
    connect(BtnIncluir, &QPushButton::clicked, this, &TFrmOptionImpBoleto::BtnIncluirClick);
    connect(new QShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+R")), this), &QShortcut::activated, this,
            &TFrmOptionImpBoleto::BtnRemessaClick);
    resize(640, 360);
}

void TFrmOptionImpBoleto::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A second show must not load again: the rows would be appended to those already in the model.
    if (m_iniciado)
        return;
    m_iniciado = true;
    Logica.iCodCli = iCodCli;
    Logica.sCodParc = sCodParc;
    Logica.sEmail = sEmail;
    // A database error is reported and the window stays open, listing whatever Logica.linhas holds
    // at that point.
    try {
        Logica.Carrega();
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem(), QStringLiteral("ERRO"));
    }
    for (const TOptionImpBoleto::TLinha& l : Logica.linhas) {
        auto* sel = new QStandardItem;
        sel->setCheckable(true);
        sel->setCheckState(Qt::Checked);
        m_modelo->appendRow({sel, new QStandardItem(l.sNossoNum), new QStandardItem(l.sParcela),
                             new QStandardItem(l.bomPara.toString(QStringLiteral("dd/MM/yyyy"))), new QStandardItem(l.valor.Texto())});
    }
}

// Ticks live only in the model until this runs, so it has to come before anything that asks Logica
// about the selection. The second bound keeps item() from being asked for a row the model lacks.
void TFrmOptionImpBoleto::leSelecao()
{
    for (int i = 0; i < Logica.linhas.size() && i < m_modelo->rowCount(); ++i)
        Logica.linhas[i].bSelecionado = m_modelo->item(i, 0)->checkState() == Qt::Checked;
}

void TFrmOptionImpBoleto::BtnImprimirClick()
{
    leSelecao();
    if (!Logica.TemSelecao())
        return;
    // Disabled while the print window is up, so that a second click cannot start another print of
    // the same slips.
    BtnImprimir->setEnabled(false);
    TDUDuRozide boleto;
    const int cfg = Logica.CarregaBoletos(boleto);
    // A negative configuration means the slips could not be loaded, and the reminder is then not
    // asked; a false answer from the reminder stops the printing.
    if (cfg >= 0 && Logica.Lembrete(cfg, objectName())) {
        TFrmDMGeraBoleto imp(m_p);
        // imp works on the local boleto through this pointer; boleto is declared first and so
        // outlives it.
        imp.DadosBoleto = &boleto;
        try {
            imp.CarregaDados();
            imp.Imprimir(this);
        } catch (const std::exception& erro) {
            m_p.Mensagens().Aviso(QString::fromStdString(erro.what()), kAviso);
        }
    }
    BtnImprimir->setEnabled(true);
}

void TFrmOptionImpBoleto::BtnPDFClick()
{
    leSelecao();
    if (!Logica.TemSelecao())
        return;
    // the registration reminder before the user picks where to save
    {
        // Loaded only to learn the configuration for the reminder, and dropped at the end of the
        // block; SalvaPDF is given just the path and works from Logica.
        TDUDuRozide boleto;
        const int cfg = Logica.CarregaBoletos(boleto);
        if (cfg < 0 || !Logica.Lembrete(cfg, objectName()))
            return;
    }
    QString caminho = sCaminhoPDF;
    if (caminho.isEmpty()) {
        // The proposed name uses the first row's number, ticked or not: with 123 in the first row
        // it is "BLT_123".
        QFileDialog SaveDialog1(this, s("Salvar em PDF"), s("BLT_") + (Logica.linhas.isEmpty() ? QString() : Logica.linhas.first().sNossoNum),
                                s("Documento *.pdf (*.pdf *.PDF)"));
        SaveDialog1.setObjectName(s("SaveDialog1"));
        SaveDialog1.setAcceptMode(QFileDialog::AcceptSave);
        if (SaveDialog1.exec() != QDialog::Accepted || SaveDialog1.selectedFiles().isEmpty())
            return;
        caminho = SaveDialog1.selectedFiles().first();
    }
    if (caminho.isEmpty())
        return;
    BtnPDF->setEnabled(false);
    if (Logica.SalvaPDF(caminho, objectName(), false))
        m_p.Mensagens().Informacao(s("Arquivo gerado com sucesso."), kInformacao);
    BtnPDF->setEnabled(true);
}

void TFrmOptionImpBoleto::BtnEmailClick()
{
    leSelecao();
    if (!Logica.TemSelecao())
        return;
    const QString pdf = Logica.PdfParaEmail(objectName());
    if (pdf.isEmpty())
        return;
    if (auto j = Janelas::CriaModal(QStringLiteral("TFrmEnviodeEmail"), m_p, this,
                                    {{"tipoEmail", QStringLiteral("tpBoleto")}, {"iCodCli", iCodCli}})) {
        // AddAnexo is called by name, so it must stay invokable in the e-mail window with these
        // two argument types.
        QMetaObject::invokeMethod(j.get(), "AddAnexo", Q_ARG(QString, pdf), Q_ARG(bool, true));
        // Blocks until the e-mail window is closed, so the file still exists while the window is
        // in use and is removed only afterwards. The removal also runs when the window could not
        // be created.
        j->exec();
    }
    QFile::remove(pdf); // the customer's data does not stay behind
}

void TFrmOptionImpBoleto::BtnRemessaClick()
{
    leSelecao();
    try {
        // Logica proposes a file name and this function answers with the full path. If
        // sCaminhoRemessa is the folder "/tmp/rem" and the proposal is "a.rem", the answer is
        // "/tmp/rem/a.rem"; if it is not a folder, it is used as the file path itself. A cancelled
        // dialog answers with an empty string.
        Logica.GeraRemessa([this](const QString& sProposto) {
            // a folder takes the name proposed
            if (!sCaminhoRemessa.isEmpty())
                return QFileInfo(sCaminhoRemessa).isDir() ? QDir(sCaminhoRemessa).filePath(sProposto) : sCaminhoRemessa;
            return QFileDialog::getSaveFileName(this, s("Gerar Remessa"), sProposto, s("Arquivo texto (*.txt *.rem *.TXT *.REM)"));
        });
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem(), QStringLiteral("ERRO"));
    }
}

void TFrmOptionImpBoleto::BtnIncluirClick()
{
    leSelecao();
    // Only database errors are turned into a message here; another exception would leave the
    // handler.
    try {
        Logica.IncluiNaRemessa();
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem(), QStringLiteral("ERRO"));
    }
}

REGISTRA_JANELA(TFrmOptionImpBoleto);
