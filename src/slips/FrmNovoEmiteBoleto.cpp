/*
 * Collects payer, agreement, dates, amount and number of instalments on screen, and leaves
 * validating and issuing to logica. Properties set by the caller go either into logica or straight
 * into the edits, and the agreement box keeps logica.iCodCfg in step. cxButton3Click copies the
 * edits into logica, obtains a plan of instalments from logica or from the instalment editor, and
 * issues it. The numbers issued stay in emitidos, from which imprime loads the slips again to
 * print or save them.
 */
#include "slips/FrmNovoEmiteBoleto.h"

#include "ui/Editores.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "layouts/boleto/Boleto.h"
#include "slips/ConfigBlt.h"
#include "slips/FrmDMGeraBoleto.h"
#include "ui/Controles.h"
#include "ui/Editores.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmNovoEmiteBoleto);

TFrmNovoEmiteBoleto::TFrmNovoEmiteBoleto(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), logica(principal), m_p(principal)
{
    setObjectName(QStringLiteral("FrmNovoEmiteBoleto"));
    setWindowTitle(s("EMISSÃO DE BOLETO"));
    auto* raiz = new QVBoxLayout(this);

    auto* cli = new QGroupBox(s("DADOS DO CLIENTE"), this);
    auto* gc = new QGridLayout(cli);
    // Builds an edit with its object name and length limit. The object name matters beyond
    // styling: cxButton3Click finds the field to focus by it.
    const auto edt = [](QWidget* pai, const char* nome, int largura, bool bSoLeitura) {
        auto* e = cria<QLineEdit>(pai, nome);
        e->setMaxLength(largura);
        e->setReadOnly(bSoLeitura);
        return e;
    };
    // widths of the issued-slip columns the payer goes to
    EdtRazSoc = edt(cli, "EdtRazSoc", 100, true);
    EdtCNPJ = edt(cli, "EdtCNPJ", 18, true);
    EdtEnd = edt(cli, "EdtEnd", 120, true);
    EdtNum = edt(cli, "EdtNum", 10, true);
    EdtBai = edt(cli, "EdtBai", 70, true);
    EdtCid = edt(cli, "EdtCid", 100, true);
    EdtUF = edt(cli, "EdtUF", 2, true);
    EdtCep = edt(cli, "EdtCep", 9, true);
    const QList<QPair<QString, QLineEdit*>> campos = {
        {s("Razão social/Nome"), EdtRazSoc}, {s("CNPJ/CPF"), EdtCNPJ}, {s("Endereço"), EdtEnd}, {s("Nº"), EdtNum},
        {s("Bairro"), EdtBai},               {s("Cidade"), EdtCid},    {s("UF"), EdtUF},       {s("CEP"), EdtCep}};
    // Two fields to a row, each taking a label column and an edit column. For i = 5 (Cidade) the
    // row is 2, the label goes to column 2 and the edit to column 3. The eight fields fill rows 0
    // to 3, which leaves row 4 for the button below.
    for (int i = 0; i < campos.size(); ++i) {
        gc->addWidget(new QLabel(campos[i].first, cli), i / 2, (i % 2) * 2);
        gc->addWidget(campos[i].second, i / 2, (i % 2) * 2 + 1);
    }
    cxButton1 = cria<QPushButton>(cli, "cxButton1");
    cxButton1->setText(s("Alterar dados"));
    gc->addWidget(cxButton1, 4, 3);
    raiz->addWidget(cli);

    auto* cfg = new QGroupBox(s("CONFIGURAÇÃO DO BOLETO"), this);
    auto* fc = new QFormLayout(cfg);
    DbLookSelConfig = cria<QComboBox>(cfg, "DbLookSelConfig");
    fc->addRow(s("Selecione uma configuração"), DbLookSelConfig);
    LblConfig = cria<QLabel>(cfg, "LblConfig");
    LblConfig->setWordWrap(true);
    fc->addRow(LblConfig);
    cxButton2 = cria<QPushButton>(cfg, "cxButton2");
    cxButton2->setText(s("Cadastro de configurações - BOLETO   "));
    fc->addRow(cxButton2);
    raiz->addWidget(cfg);

    auto* msg = new QGroupBox(s("Mensagem"), this);
    auto* fm = new QFormLayout(msg);
    EdtLinha1 = edt(msg, "EdtLinha1", 60, false);
    EdtLinha2 = edt(msg, "EdtLinha2", 60, true);
    EdtLinha3 = edt(msg, "EdtLinha3", 60, false);
    fm->addRow(s("( o programa vai lembrar essa informação )"), EdtLinha1);
    fm->addRow(s("( o programa preenche essa linha sozinho )"), EdtLinha2);
    fm->addRow(s("( campo de preenchimento livre )"), EdtLinha3);
    raiz->addWidget(msg);

    auto* dados = new QGridLayout;
    EdtNumDoc = edt(this, "EdtNumDoc", 15, false);
    // picked from the calendar or typed whole ("25/12/2026", "25122026")
    DatePgt = cria<TEditData>(this, "DatePgt");
    DateVenc = cria<TEditData>(this, "DateVenc");
    EdtValorBoleto = edt(this, "EdtValorBoleto", 15, false);
    EdtValorBoleto->setText(QStringLiteral("0,00"));
    EdtValorBoleto->setAlignment(Qt::AlignRight);
    EdtParcela = edt(this, "EdtParcela", 3, false);
    EdtParcela->setText(QStringLiteral("1"));
    EdtParcela->setMaximumWidth(EdtParcela->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 16);
    const QList<QPair<QString, QWidget*>> linha = {{s("Número Doc."), EdtNumDoc}, {s("DATA"), DatePgt},
                                                   {s("VENCIMENTO"), DateVenc},  {s("VALOR"), EdtValorBoleto},
                                                   {s("EM"), EdtParcela}};
    // Captions go to row 0 and editors to row 1. The five entries use columns 0 to 4, so the
    // "PARCELAS" label added after the loop lands in column 5, right of the count, and the row
    // reads "EM 1 PARCELAS".
    for (int i = 0; i < linha.size(); ++i) {
        dados->addWidget(new QLabel(linha[i].first, this), 0, i);
        dados->addWidget(linha[i].second, 1, i);
    }
    dados->addWidget(new QLabel(s("PARCELAS"), this), 1, int(linha.size()));
    dados->setColumnStretch(0, 2);
    dados->setColumnStretch(3, 1);
    raiz->addLayout(dados);
    raiz->addStretch(1);
    cxButton3 = cria<QPushButton>(this, "cxButton3");
    cxButton3->setText(s("Gerar Boletos"));
    // A push button in a dialog is auto-default unless told otherwise; turning that off keeps
    // Enter in an edit from picking this button and issuing slips by accident.
    cxButton3->setAutoDefault(false);
    raiz->addWidget(cxButton3);

    connect(cxButton1, &QPushButton::clicked, this, &TFrmNovoEmiteBoleto::cxButton1Click);
    connect(cxButton2, &QPushButton::clicked, this, &TFrmNovoEmiteBoleto::cxButton2Click);
    connect(cxButton3, &QPushButton::clicked, this, &TFrmNovoEmiteBoleto::cxButton3Click);
    connect(DbLookSelConfig, &QComboBox::currentIndexChanged, this, &TFrmNovoEmiteBoleto::QryCfgBltAfterScroll);

    // These are only starting values: a caller's properties are set after construction and replace
    // them.
    const QDate hoje = m_p.DataServidor();
    DatePgt->setDate(hoje);
    DateVenc->setDate(hoje);
    abreConfiguracoes();
    // The first three names and "Text" are the key of the stored line. The two CadastraStorage
    // calls in this window use the same key, and a change in one place only would break the link
    // between saving and restoring.
    m_p.setStorage(QStringLiteral("frmnovoemiteboleto"), QStringLiteral("edtlinha1"), QStringLiteral("tcxtextedit"),
                   QStringLiteral("Text"), EdtLinha1);
    resize(820, 620);
}

// Rebuilds the agreement box from the database and selects the row ConfigInicial proposes, so a
// choice made earlier by the user is not kept across a reload.
void TFrmNovoEmiteBoleto::abreConfiguracoes()
{
    const QList<Boletos::TLinha> cfgs = Boletos::Configuracoes(m_p);
    // With signals on, clearing the box and adding the first item would each run
    // QryCfgBltAfterScroll on a half-filled list. They are blocked for the whole rebuild, which is
    // why that slot is called by hand at the end.
    DbLookSelConfig->blockSignals(true);
    DbLookSelConfig->clear();
    for (const Boletos::TLinha& c : cfgs)
        DbLookSelConfig->addItem(Boletos::Texto(c, "CM_NOM_CFG"), c.value(QStringLiteral("CM_COD_CFG")));
    // findData gives -1 when the proposed code is not in the list, and the box is then left with
    // no selection.
    DbLookSelConfig->setCurrentIndex(DbLookSelConfig->findData(TNovoEmiteBoleto::ConfigInicial(cfgs)));
    DbLookSelConfig->blockSignals(false);
    QryCfgBltAfterScroll();
}

// Makes the selected agreement the one logica issues under and shows its details. With nothing
// selected, currentData() is invalid and toInt() yields 0, so iCodCfg becomes 0; when no row is
// found for the code, the label is emptied so that it does not describe the previous agreement.
void TFrmNovoEmiteBoleto::QryCfgBltAfterScroll()
{
    logica.iCodCfg = DbLookSelConfig->currentData().toInt();
    const Boletos::TLinha c = Boletos::Configuracao(m_p, logica.iCodCfg);
    if (c.isEmpty()) {
        LblConfig->clear();
        return;
    }
    // CM_TIP_JUR decides which column holds the daily interest: "V" reads an amount in reais from
    // CM_JUR_OS, any other value reads a percentage from CM_PER_JUR.
    const QString juros = Boletos::Texto(c, "CM_TIP_JUR") == QStringLiteral("V")
                              ? s("Juros ao dia R$ ") + Texto::FormatFloat(QStringLiteral("#0.00"), c.value(QStringLiteral("CM_JUR_OS")).toDouble())
                              : s("% juros ao dia ") + Texto::FormatFloat(QStringLiteral("#0.00"), c.value(QStringLiteral("CM_PER_JUR")).toDouble());
    // All nine values go into one arg() call, which replaces the markers in a single pass. With
    // chained calls, a percent sign followed by a digit inside a value could be taken for a
    // marker.
    LblConfig->setText(s("Cód. Banco: %1   Agência: %2-%3   Conta Corrente: %4-%5   Nº Carteira: %6   Espécie Doc.: %7   %8   "
                         "% Multa: %9")
                           .arg(Boletos::Texto(c, "CM_COD_BCO"), Boletos::Texto(c, "CM_AGC_BCO"), Boletos::Texto(c, "CM_DIG_AGC"),
                                Boletos::Texto(c, "CM_CTA_COR"), Boletos::Texto(c, "CM_DIG_CTA"), Boletos::Texto(c, "CM_NUM_CRT"),
                                Boletos::Texto(c, "CM_ESP_CIE"), juros,
                                Texto::FormatFloat(QStringLiteral("#0.00"), c.value(QStringLiteral("CM_MUL_TA")).toDouble())));
}

// Loads the customer as payer and shows it. The left() lengths repeat the limits given to the
// edits in the constructor and must change together with them. The cut text is also what gets
// issued, because cxButton3Click rebuilds logica.sacado from the edits.
void TFrmNovoEmiteBoleto::setCodCli(int v)
{
    logica.iCodCli = v;
    logica.CarregaCliente();
    const Boletos::TSacadoBoleto& sac = logica.sacado;
    EdtRazSoc->setText(sac.sNome.left(100));
    EdtCNPJ->setText(sac.sDocumento.left(18));
    EdtEnd->setText(sac.sEndereco.left(120));
    EdtNum->setText(sac.sNumero.left(10));
    EdtBai->setText(sac.sBairro.left(70));
    EdtCid->setText(sac.sCidade.left(100));
    EdtUF->setText(sac.sUF.left(2));
    EdtCep->setText(sac.sCep.left(9));
}

double TFrmNovoEmiteBoleto::valor() const { return Texto::StrToFloat(EdtValorBoleto->text()); }
// The amount is kept as text with two decimals, and valor() parses that text back, so digits
// beyond the cents do not survive a set and a read.
void TFrmNovoEmiteBoleto::setValor(double v) { EdtValorBoleto->setText(Texto::FormatFloat(QStringLiteral("#0.00"), v)); }
QString TFrmNovoEmiteBoleto::linha2() const { return EdtLinha2->text(); }
void TFrmNovoEmiteBoleto::setLinha2(const QString& v) { EdtLinha2->setText(v); }

void TFrmNovoEmiteBoleto::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The flag is raised before any window opens, so the configuration window comes up by itself
    // at most once, even if the dialog is shown again. cxButton2Click refills the box, so the
    // second count tells whether an agreement exists by then.
    if (DbLookSelConfig->count() == 0 && !m_bPerguntouConfig) {
        m_bPerguntouConfig = true;
        m_p.Mensagens().Aviso(s("É necessário criar uma configuração de BOLETO antes de emiti-lo."), kAviso);
        cxButton2Click();
        if (DbLookSelConfig->count() == 0)
            m_p.Mensagens().Aviso(s("É necessário criar uma configuração de BOLETO antes de emiti-lo."), kAviso);
    }
}

void TFrmNovoEmiteBoleto::cxButton1Click()
{
    // Any result that is not negative reloads the payer through setCodCli, not just an accepted
    // one, and that overwrites all eight payer edits.
    if (Janelas::AbreModalEsmaecido(QStringLiteral("TFrmNovoCadcli"), m_p, this, {{"iCodAbre", logica.iCodCli}}) >= 0)
        setCodCli(logica.iCodCli);
}

void TFrmNovoEmiteBoleto::cxButton2Click()
{
    // Without permission to open the configurations, neither the window nor the reload below
    // happens, and the current selection stays.
    if (!TConfigBLT::PodeAbrir(m_p))
        return;
    Janelas::AbreModalEsmaecido(QStringLiteral("TFrmConfigBLT"), m_p, this);
    abreConfiguracoes();
}

// Issues the slips and returns true only when some were issued. Each refusal or cancellation
// returns false with the window still open and the fields as typed, so the user can correct them
// and try again.
bool TFrmNovoEmiteBoleto::cxButton3Click()
{
    // Typed dates are confirmed before date() is read further down. The loop stops at the first
    // refused one and puts the focus there.
    for (TEditData* d : {DatePgt, DateVenc})
        if (!d->ConfirmaDigitado()) {
            m_p.Mensagens().Aviso(s("A data digitada \"%1\" não existe. Digite-a de novo (dd/mm/aaaa) ou escolha-a no calendário.")
                                      .arg(d->Recusada()),
                                  kAviso);
            d->setFocus();
            return false;
        }
    // The values are positional and must follow the field order of the payer structure. All eight
    // are strings, so two swapped entries would still compile.
    logica.sacado = {EdtRazSoc->text(), EdtCNPJ->text(), EdtEnd->text(), EdtNum->text(),
                     EdtBai->text(),    EdtCid->text(),  EdtUF->text(),  EdtCep->text()};
    logica.DatePgt = DatePgt->date();
    logica.DateVenc = DateVenc->date();
    logica.sValor = EdtValorBoleto->text();
    logica.sParcelas = EdtParcela->text();
    logica.sNumDoc = EdtNumDoc->text();
    logica.sLinha1 = EdtLinha1->text();
    logica.sLinha2 = EdtLinha2->text();
    logica.sLinha3 = EdtLinha3->text();
    QString campo;
    // A negative result is a refusal, and campo then holds the object name of the field at fault.
    // Otherwise the result is the number of instalments: 1 takes the direct plan below, 3 opens
    // the editor with iParcelas = 3.
    const int n = logica.Valida(campo);
    if (n < 0) {
        if (auto* w = findChild<QWidget*>(campo)) {
            w->setFocus();
            if (auto* e = qobject_cast<QLineEdit*>(w))
                e->selectAll();
        }
        return false;
    }
    QList<TParcelaBoleto> plano;
    if (n < 2) {
        plano = logica.UmaParcela();
    } else {
        if (EdtNumDoc->text().trimmed().isEmpty())
            EdtNumDoc->setText(s("-"));
        m_p.AlphaBlend(this, true);
        // The editor is created by class name and addressed through property names, both for these
        // inputs and for iCodCtr on the way back, so the compiler does not check the names. No
        // dialog at all counts as a rejection.
        std::unique_ptr<QDialog> d = Janelas::CriaModal(QStringLiteral("TFrmEdtParcelaBlt"), m_p, this,
                                                        {{"sNumDoc", EdtNumDoc->text().trimmed()},
                                                         {"iParcelas", n},
                                                         {"dTotal", logica.dValor},
                                                         {"PrimeiraParcela", DateVenc->date()}});
        // the editor stores the plan as its group; the issue stores it again with the slips,
        // in their unit of work, and drops it when the issue is refused
        const int r = d ? d->exec() : int(QDialog::Rejected);
        if (r == QDialog::Accepted) {
            logica.iCodCtrPlano = d->property("iCodCtr").toInt();
            plano = TEdtParcelaBlt::LeGrupo(m_p, logica.iCodCtrPlano);
        }
        // Comes before the early return, so a cancelled plan does not leave the window with the
        // effect on.
        m_p.AlphaBlend(this, false);
        if (r != QDialog::Accepted || plano.isEmpty())
            return false;
    }
    // An empty list means nothing was issued; the window stays open.
    emitidos = logica.Emite(plano);
    if (emitidos.isEmpty())
        return false;
    if (logica.ImprimeAoEmitir()) {
        m_p.Mensagens().Informacao(s("Gerado com sucesso."), kInformacao);
        imprime();
    } else {
        m_p.Mensagens().Informacao(s("Gerado com sucesso.") + QLatin1Char('\n') +
                                       s("Os boletos serão impressos ao concluir a fatura, já com o número dela."),
                                   kInformacao);
    }
    // Saved here after a successful issue, and in closeEvent when the window is closed without
    // one.
    m_p.CadastraStorage(QStringLiteral("frmnovoemiteboleto"), QStringLiteral("edtlinha1"), QStringLiteral("tcxtextedit"),
                        QStringLiteral("Text"), EdtLinha1->text());
    accept();
    return true;
}

// Loads the issued slips and offers printing first, then a PDF only if printing is declined. A
// standard exception ends in a warning here, so cxButton3Click still accepts the dialog: the slips
// exist, and a failure must not look like a refused issue.
void TFrmNovoEmiteBoleto::imprime()
{
    try {
        // Declared before m, which keeps a pointer to it, so it is destroyed after m.
        TDUDuRozide b;
        Boletos::CarregaEmitidos(m_p, b, emitidos);
        TFrmDMGeraBoleto m(m_p);
        m.DadosBoleto = &b;
        if (m_p.Mensagens().Pergunta(s("Deseja visualizar/imprimir os boletos agora?"), kPergunta)) {
            m.Imprimir(this);
        } else if (m_p.Mensagens().Pergunta(s("Deseja salvar os boletos em PDF?"), kPergunta)) {
            const QString caminho = !sCaminhoPDF.isEmpty() ? sCaminhoPDF
                                                           : QFileDialog::getSaveFileName(this, QString(), QStringLiteral("BOLETOS"),
                                                                                          s("Documento *.pdf (*.pdf)"));
            QString erro;
            // An empty path, as from a cancelled save dialog, skips the PDF without a warning.
            if (!caminho.isEmpty() && !m.GerarPDF(caminho, erro))
                m_p.Mensagens().Aviso(s("Falha ao gerar o arquivo.\n") + erro, kAviso);
        }
    } catch (const std::exception& e) {
        // the slips are issued; printing can be done again from the slip control
        m_p.Mensagens().Aviso(s("Os boletos foram gerados, mas não foi possível imprimi-los.\n") + QString::fromStdString(e.what()),
                              kAviso);
    }
}

void TFrmNovoEmiteBoleto::closeEvent(QCloseEvent* e)
{
    m_p.CadastraStorage(QStringLiteral("frmnovoemiteboleto"), QStringLiteral("edtlinha1"), QStringLiteral("tcxtextedit"),
                        QStringLiteral("Text"), EdtLinha1->text());
    QDialog::closeEvent(e);
}
