#include "fiscal/nfse/SiappaFrm.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Dinheiro.h"
#include "core/Mensagens.h"
#include "core/SituacaoRps.h"
#include "core/Utf8.h"
#include "database/SqlLinhas.h"
#include "database/UnitOfWork.h"
#include "fiscal/nfse/comum/EmitenteNFSe.h"
#include "fiscal/nfse/comum/OrdemRpsZv.h"
#include "ui/Editores.h"
#include "ui/GrupoPeriodo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmCfgNFSeSiappa);
REGISTRA_JANELA(TFrmCarregaPreNotaSiappa);
REGISTRA_JANELA(TFrmPrepNFSeSiappa);
REGISTRA_JANELA(TFrmCtrNFSeSIAPPA);

// "Alterar situação" offers "Preparado" only: the support puts an RPS back to be sent again; the
// provider's answer alone says it was sent, issued or cancelled.
const TListaNFSe kListaNFSeSiappa = {.sTabela = "TAB_RPS_SIAPPA",
                                     .sChave = "CM_COD_RPS_SIAPPA",
                                     .sColunaNome = "CM_TOM_NOME_RSO",
                                     .sOrdem = "CM_DAT_EMI DESC, CM_HOR_EMI DESC",
                                     .sTabelaCfg = "TAB_CFG_NFSE_SIAPPA",
                                     .sJanelaCfg = "TFrmCfgNFSeSiappa",
                                     .sLogStatus = "ALTEROU STATUS NFSE SIAPPA PARA:",
                                     .iSituacoesAdm = BitSituacaoRps(TSituacaoRps::Preparado)};

namespace {

template <class T>
T* cria(QWidget* pai, const char* nome)
{
    auto* w = new T(pai);
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

QPushButton* botao(QWidget* pai, const char* nome, const char* texto)
{
    auto* b = cria<QPushButton>(pai, nome);
    b->setText(s(texto));
    b->setAutoDefault(false);
    return b;
}

// "Sem retenção" stores the empty text (a blank in a new row), the others "S" and "N".
QComboBox* comboRetencao(QWidget* pai)
{
    auto* c = cria<QComboBox>(pai, "CbxLocalRetencao");
    c->addItem(s("Sem retenção"), s(""));
    c->addItem(s("Retenção no município"), s("S"));
    c->addItem(s("Retenção em outro município"), s("N"));
    return c;
}

void mostraRetencao(QComboBox* c, const QString& v) { c->setCurrentIndex(qMax(0, c->findData(v.trimmed()))); }

QString textoInteiro(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty() ? QString() : QString::number(v.toLongLong()); }

QVariant inteiroOuNulo(const QString& t)
{
    bool ok = false;
    const qlonglong n = t.trimmed().toLongLong(&ok);
    return ok ? QVariant(n) : QVariant();
}

} // namespace

// ---- settings -------------------------------------------------------------------------------------

TFrmCfgNFSeSiappa::TFrmCfgNFSeSiappa(TDMPrincipal& principal, QWidget* pai) : TJanelaCfgNFSe(principal, pai, Config), Config(principal)
{
    setObjectName(s("FrmCfgNFSeSiappa"));
    setWindowTitle(s("CONFIGURAÇÕES NFS-E SIAPPA"));
    auto* lay = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    lay->addLayout(f);
    EdtUF = cria<QLineEdit>(this, "EdtUF");
    EdtUF->setReadOnly(true);
    EdtMunicipio = cria<QLineEdit>(this, "EdtMunicipio");
    EdtMunicipio->setReadOnly(true);
    f->addRow(s("UF:"), EdtUF);
    f->addRow(s("Município:"), EdtMunicipio);
    EdtUsuario = cria<QLineEdit>(this, "EdtUsuario");
    EdtUsuario->setMaxLength(14);
    f->addRow(s("Usuário"), EdtUsuario);
    EdtSenha = cria<QLineEdit>(this, "EdtSenha");
    EdtSenha->setEchoMode(QLineEdit::Password);
    EdtSenha->setMaxLength(20);
    f->addRow(s("Senha"), EdtSenha);
    EdtInscSeq = cria<QLineEdit>(this, "EdtInscSeq");
    f->addRow(s("Inscrição Sequencial"), EdtInscSeq);
    EdtCodAtividade = cria<QLineEdit>(this, "EdtCodAtividade");
    EdtCodAtividade->setMaxLength(4);
    f->addRow(s("Item da lista de Serviço:"), EdtCodAtividade);
    EdtAliquota = cria<TEditValor>(this, "EdtAliquota");
    EdtAliquota->DefineFormato(2, false);
    f->addRow(s("Alíquota aplicada:"), EdtAliquota);
    aliquota(EdtAliquota, s("Alíquota aplicada"), TTipoAliquotaNFSe::Iss);
    CbxLocalRetencao = comboRetencao(this);
    f->addRow(s("Local de Retenção"), CbxLocalRetencao);
    EdtPorTrib = cria<TEditValor>(this, "EdtPorTrib");
    EdtPorTrib->DefineFormato(2, false);
    f->addRow(s("Total Aproximado de Tributos:"), EdtPorTrib);
    aliquota(EdtPorTrib, s("Total Aproximado de Tributos"));
    EdtFonte = cria<QLineEdit>(this, "EdtFonte");
    EdtFonte->setMaxLength(30);
    f->addRow(s("Fonte:"), EdtFonte);
    ChkTeste = cria<QCheckBox>(this, "ChkTeste");
    ChkTeste->setText(s("Habilitar ambiente de testes"));
    ChkEmail = cria<QCheckBox>(this, "ChkEmail");
    ChkEmail->setText(s("Opção e envio de e-mail"));
    f->addRow(ChkTeste);
    f->addRow(ChkEmail);
    auto* barra = new QHBoxLayout;
    BtnCarregarPreNotas = botao(this, "BtnCarregarPreNotas", "Carregar Pré-notas");
    BtnSalva = botao(this, "BtnSalva", "Salvar");
    barra->addWidget(BtnCarregarPreNotas);
    barra->addStretch();
    barra->addWidget(BtnSalva);
    lay->addLayout(barra);
    connect(BtnSalva, &QPushButton::clicked, this, &TJanelaCfgNFSe::BtnSalvaClick);
    connect(BtnCarregarPreNotas, &QPushButton::clicked, this, &TFrmCfgNFSeSiappa::BtnCarregarPreNotasClick);

    // A whole number, none when the box holds none.
    const auto inteiro = [this](QLineEdit* e, const char* coluna) {
        return TLigacaoNFSe{[this, e, coluna] { e->setText(textoInteiro(Config.Campo(QString::fromLatin1(coluna)))); },
                            [this, e, coluna] { Config.Define(QString::fromLatin1(coluna), inteiroOuNulo(e->text())); }, e};
    };
    m_ligacoes << ligaTexto(EdtUF, "CM_UF") << ligaTexto(EdtMunicipio, "CM_CID") << ligaTexto(EdtUsuario, "CM_USUARIO", true)
               << inteiro(EdtInscSeq, "CM_INSC_SEQ") << inteiro(EdtCodAtividade, "CM_COD_ATIVIDADE")
               << ligaValor(EdtAliquota, "CM_ALIQUOTA_APLICADA") << ligaValor(EdtPorTrib, "CM_POR_CNT_TRIB") << ligaTexto(EdtFonte, "CM_FONTE_TRIB")
               << ligaCaixa(ChkTeste, "CM_AMB_ENT", "T", "D") << ligaCaixa(ChkEmail, "CM_OPC_ENVIO_EMAIL", "S", "N");
    // The password is never shown: the box tells whether one is stored.
    m_ligacoes << TLigacaoNFSe{[this] {
                                   EdtSenha->clear();
                                   EdtSenha->setPlaceholderText(Config.TemSenha() ? s("(senha gravada)") : QString());
                               },
                               [this] { Config.DefineSenha(EdtSenha->text()); }, EdtSenha};
    m_ligacoes << TLigacaoNFSe{[this] { mostraRetencao(CbxLocalRetencao, Config.Texto(s("CM_LOCAL_RETENCAO"))); },
                               [this] {
                                   const QString ret = CbxLocalRetencao->currentData().toString();
                                   // A new row's blank stays a blank until another place is chosen.
                                   if (!(ret.isEmpty() && Config.Texto(s("CM_LOCAL_RETENCAO")).trimmed().isEmpty()))
                                       Config.Define(s("CM_LOCAL_RETENCAO"), ret);
                               },
                               CbxLocalRetencao};
    // The row is held in edit: closing always asks, a refused save keeps the window, "No" ends
    // with Cancel.
    m_fecho.bSemprePergunta = true;
    m_fecho.bRecusaFica = true;
    Config.Abre();
    colheAoAlterar();
    mostra();
    m_p.LigaPrevineFormHide(this);
}

bool TFrmCfgNFSeSiappa::confereTela()
{
    if (!TJanelaCfgNFSe::confereTela())
        return false;
    static const QRegularExpression algarismos(QStringLiteral("^[0-9]+$"));
    const QList<QPair<QLineEdit*, const char*>> numeros = {{EdtInscSeq, "Inscrição Sequencial"}, {EdtCodAtividade, "Item da lista de Serviço"}};
    for (const auto& [e, campo] : numeros) {
        const QString t = e->text().trimmed();
        if (!t.isEmpty() && !algarismos.match(t).hasMatch()) {
            m_p.Mensagens().Aviso(s("O campo \"%1\" aceita somente algarismos (informado: \"%2\").").arg(s(campo), t), kAviso);
            e->setFocus();
            return false;
        }
    }
    return true;
}

void TFrmCfgNFSeSiappa::BtnCarregarPreNotasClick() { Janelas::AbreModal(s("TFrmCarregaPreNotaSiappa"), m_p, this); }

// ---- pre-note loader ------------------------------------------------------------------------------

TFrmCarregaPreNotaSiappa::TFrmCarregaPreNotaSiappa(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal)
{
    setObjectName(s("FrmCarregaPreNotaSiappa"));
    setWindowTitle(s("CARREGA PRÈ-NOTAS"));
    auto* lay = new QVBoxLayout(this);
    MemoRelatorio = cria<QPlainTextEdit>(this, "MemoRelatorio");
    MemoRelatorio->setReadOnly(true);
    lay->addWidget(MemoRelatorio, 1);
    BtnCarrega = botao(this, "BtnCarrega", "Carrega Pré-Nota");
    lay->addWidget(BtnCarrega);
    connect(BtnCarrega, &QPushButton::clicked, this, &TFrmCarregaPreNotaSiappa::BtnCarregaClick);
    resize(640, 420);
    m_p.LigaPrevineFormHide(this);
}

void TFrmCarregaPreNotaSiappa::BtnCarregaClick()
{
    QFileDialog dlg(this, s("Selecione o XML da NFE"));
    dlg.setObjectName(s("OpenDialog1"));
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setNameFilter(s("XML (*.xml)"));
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return;
    CarregaArquivo(dlg.selectedFiles().constFirst());
}

void TFrmCarregaPreNotaSiappa::CarregaArquivo(const QString& sArquivo)
{
    const QString texto = PreNotasSiappa::LeArquivo(sArquivo);
    MemoRelatorio->clear();
    const PreNotasSiappa::TCarga c = PreNotasSiappa::Carrega(m_p, texto);
    if (c.bVazio) {
        m_p.Mensagens().Aviso(s("Arquivo selecionado parece estar vazio, Escolha um novo arquivo."), s("AVISO"));
        return;
    }
    MemoRelatorio->setPlainText(c.relatorio.join(QLatin1Char('\n')));
    if (!c.sErro.isEmpty()) {
        m_p.Mensagens().Erro(c.sErro, s("Erro"));
        return;
    }
    m_p.Mensagens().Aviso(s("Carregamento de PRÉ-NOTA concluido!."), s("AVISO"));
}

// ---- preparation ----------------------------------------------------------------------------------

TFrmPrepNFSeSiappa::TFrmPrepNFSeSiappa(TDMPrincipal& principal, QWidget* pai, IJanelasNFSeZv* janelas)
    : TJanelaPrepNFSe(pai), m_p(principal)
{
    setObjectName(s("FrmPrepNFSeSiappa"));
    setWindowTitle(s("PREPARAR NFS-e SIAPPA"));
    if (!janelas) {
        m_tela = std::make_unique<TJanelasNFSeZvTela>(this);
        janelas = m_tela.get();
    }
    m_prep = std::make_unique<TPrepNFSeSiappa>(principal, *janelas);
    m_prep->PedeTexto = [this](const QString& t, const QString& p, QString& r) {
        bool ok = false;
        r = QInputDialog::getText(this, t, p, QLineEdit::Normal, QString(), &ok);
        return ok;
    };
    auto* lay = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    lay->addLayout(f);
    EdtCodAtividade = cria<QLineEdit>(this, "EdtCodAtividade");
    f->addRow(s("Item da lista de serviço:"), EdtCodAtividade);
    MemoDiscr = cria<QPlainTextEdit>(this, "MemoDiscr");
    auto* lDiscr = new QHBoxLayout;
    lDiscr->addWidget(MemoDiscr, 1);
    btnCarregDescrSV = botao(this, "btnCarregDescrSV", "Carregar descrição dos serviços");
    lDiscr->addWidget(btnCarregDescrSV);
    f->addRow(s("Discriminação (1000 Caracteres)"), lDiscr);
    EdtResumo = cria<QLineEdit>(this, "EdtResumo");
    EdtResumo->setMaxLength(100);
    f->addRow(s("Discriminação resumida (100 Caracteres)"), EdtResumo);
    auto valor = [&](const char* nome) {
        auto* e = cria<TEditValor>(this, nome);
        e->DefineFormato(2, false);
        return e;
    };
    EdtServicos = valor("EdtServicos");
    EdtDeducoes = valor("EdtDeducoes");
    EdtAliquota = valor("EdtAliquota");
    EdtPorTrib = valor("EdtPorTrib");
    CbxLocalRetencao = comboRetencao(this);
    EdtValorTrib = cria<QLineEdit>(this, "EdtValorTrib");
    EdtValorTrib->setReadOnly(true);
    EdtFonte = cria<QLineEdit>(this, "EdtFonte");
    EdtFonte->setMaxLength(30);
    f->addRow(s("Serviços"), EdtServicos);
    f->addRow(s("Deduções"), EdtDeducoes);
    f->addRow(s("Local de retenção"), CbxLocalRetencao);
    f->addRow(s("Aliquota (%)"), EdtAliquota);
    f->addRow(s("Total Aproximado de Tributos: (%)"), EdtPorTrib);
    f->addRow(s("Total:"), EdtValorTrib);
    f->addRow(s("Fonte:"), EdtFonte);
    auto so = [&](const char* nome, const char* rotulo) {
        auto* e = cria<QLineEdit>(this, nome);
        e->setReadOnly(true);
        f->addRow(s(rotulo), e);
        return e;
    };
    EdtData = so("EdtData", "Data");
    EdtHora = so("EdtHora", "Hora");
    EdtCodPreNota = so("EdtCodPreNota", "Código de validação  pré-nota");
    EdtSituacao = so("EdtSituacao", "Situação");
    EdtCodValidacao = so("EdtCodValidacao", "Código de validação");
    EdtNumero = so("EdtNumero", "Numero da nota");
    auto* barra = new QHBoxLayout;
    BtnSalvar = botao(this, "BtnSalvar", "Salvar");
    BtnEmitir = botao(this, "BtnEmitir", "Emitir");
    BtnImprimir = botao(this, "BtnImprimir", "Imprimir");
    BtnConfiguracao = botao(this, "BtnConfiguracao", "Configurações");
    BtnExcluir = botao(this, "BtnExcluir", "Excluir RPS");
    btnEditaCli = botao(this, "btnEditaCli", "Alterar dados do Cliente");
    for (QPushButton* b : {btnEditaCli, BtnSalvar, BtnEmitir, BtnImprimir, BtnConfiguracao, BtnExcluir})
        barra->addWidget(b);
    lay->addLayout(barra);
    auto* pop = new QMenu(this);
    pop->setObjectName(s("PopDescricao"));
    pop->addAction(s("Sem Preço"), this, &TFrmPrepNFSeSiappa::SemValores1Click);
    pop->addAction(s("Com Preço"), this, &TFrmPrepNFSeSiappa::ComValores1Click);
    connect(btnCarregDescrSV, &QPushButton::clicked, this, [pop] { pop->popup(QCursor::pos()); });
    connect(BtnSalvar, &QPushButton::clicked, this, &TFrmPrepNFSeSiappa::BtnSalvarClick);
    connect(BtnEmitir, &QPushButton::clicked, this, &TFrmPrepNFSeSiappa::BtnEmitirClick);
    connect(BtnImprimir, &QPushButton::clicked, this, &TFrmPrepNFSeSiappa::BtnImprimirClick);
    connect(BtnConfiguracao, &QPushButton::clicked, this, &TFrmPrepNFSeSiappa::BtnConfiguracaoClick);
    connect(BtnExcluir, &QPushButton::clicked, this, &TFrmPrepNFSeSiappa::BtnExcluirClick);
    connect(btnEditaCli, &QPushButton::clicked, this, [this] {
        // The customer register's screen: the right the launcher's button is shown by.
        constexpr int kTelaCadCli = 13;
        if (!m_p.TemAutorizacao(kTelaCadCli)) {
            m_p.Mensagens().Aviso(s("Usuário logado não tem acesso ao cadastro de cliente."), kAviso);
            return;
        }
        Janelas::AbreModalEsmaecido(s("TFrmNovoCadcli"), m_p, this, {{"iCodAbre", iCodCli}});
        mostra();
    });
    // Every edit marks the RPS changed: "Salvar" on, "Emitir" asks to save first.
    for (QLineEdit* e : {EdtCodAtividade, EdtResumo, EdtFonte, static_cast<QLineEdit*>(EdtServicos), static_cast<QLineEdit*>(EdtDeducoes),
                         static_cast<QLineEdit*>(EdtAliquota), static_cast<QLineEdit*>(EdtPorTrib)})
        connect(e, &QLineEdit::textEdited, this, [this] { colhe(); });
    connect(MemoDiscr, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_bMostrando)
            colhe();
    });
    connect(CbxLocalRetencao, QOverload<int>::of(&QComboBox::activated), this, [this] { colhe(); });
    m_p.LigaPrevineFormHide(this);
}

TFrmPrepNFSeSiappa::~TFrmPrepNFSeSiappa() = default;

bool TFrmPrepNFSeSiappa::AbreRps()
{
    m_prep->iCodOs = iCodOs;
    m_prep->iCodCli = iCodCli;
    m_prep->iTotSv = iTotSv;
    const bool ok = m_prep->Abre(iCodRps);
    m_bAberto = true;
    mostra();
    return ok;
}

void TFrmPrepNFSeSiappa::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_bAberto)
        AbreRps();
}

void TFrmPrepNFSeSiappa::mostra()
{
    m_bMostrando = true;
    const TPrepNFSeSiappa& p = *m_prep;
    EdtCodAtividade->setText(textoInteiro(p.Campo(s("CM_COD_ATIVIDADE"))));
    MemoDiscr->setPlainText(p.Texto(s("CM_DESC_DET")));
    EdtResumo->setText(p.Texto(s("CM_DESC_RESUMIDA")));
    EdtServicos->DefineValor(p.Campo(s("CM_VAL_BRUTO")).toDouble());
    EdtDeducoes->DefineValor(p.Campo(s("CM_VAL_DEDU")).toDouble());
    EdtAliquota->DefineValor(p.Campo(s("CM_ALIQUOTA_APLICADA")).toDouble());
    EdtPorTrib->DefineValor(p.Campo(s("CM_POR_CNT_TRIB")).toDouble());
    EdtValorTrib->setText(QString::number(p.Campo(s("CM_VALOR_TRIB")).toDouble(), 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')));
    EdtFonte->setText(p.Texto(s("CM_FONTE_TRIB")));
    mostraRetencao(CbxLocalRetencao, p.Texto(s("CM_LOCAL_RETENCAO")));
    EdtData->setText(p.Campo(s("CM_DAT_EMI")).toDate().toString(s("dd/MM/yyyy")));
    EdtHora->setText(p.Texto(s("CM_HOR_EMI")));
    EdtCodPreNota->setText(p.Texto(s("CM_NFSE_DET_COD_VAL")));
    EdtSituacao->setText(p.Situacao());
    EdtCodValidacao->setText(p.Texto(s("CM_RET_COD_VALIDACAO")));
    EdtNumero->setText(textoInteiro(p.Campo(s("CM_RET_NUMERO"))));
    const QString st = p.Texto(s("CM_SITU_RPS")).trimmed();
    const bool bFechada = st == Codigo(TSituacaoRps::Emitido) || st == Codigo(TSituacaoRps::Cancelado);
    for (QWidget* w : std::initializer_list<QWidget*>{EdtCodAtividade, MemoDiscr, EdtResumo, EdtServicos, EdtDeducoes, EdtAliquota,
                                                      EdtPorTrib, EdtFonte, CbxLocalRetencao, btnCarregDescrSV})
        w->setEnabled(st != Codigo(TSituacaoRps::Emitido));
    BtnSalvar->setEnabled(p.Editando());
    BtnEmitir->setEnabled(!bFechada);
    m_bMostrando = false;
}

void TFrmPrepNFSeSiappa::colhe()
{
    if (m_bMostrando)
        return;
    TPrepNFSeSiappa& p = *m_prep;
    bool ok = p.Altera(s("CM_COD_ATIVIDADE"), inteiroOuNulo(EdtCodAtividade->text()))
              && p.Altera(s("CM_DESC_DET"), MemoDiscr->toPlainText().replace(QLatin1Char('\n'), QLatin1Char('\r')).left(1000))
              && p.Altera(s("CM_DESC_RESUMIDA"), EdtResumo->text()) && p.Altera(s("CM_FONTE_TRIB"), EdtFonte->text());
    const QString ret = CbxLocalRetencao->currentData().toString();
    if (ok && !(ret.isEmpty() && p.Texto(s("CM_LOCAL_RETENCAO")).trimmed().isEmpty()))
        ok = p.Altera(s("CM_LOCAL_RETENCAO"), ret);
    const QPair<TEditValor*, const char*> valores[] = {{EdtServicos, "CM_VAL_BRUTO"},
                                                      {EdtDeducoes, "CM_VAL_DEDU"},
                                                      {EdtAliquota, "CM_ALIQUOTA_APLICADA"},
                                                      {EdtPorTrib, "CM_POR_CNT_TRIB"}};
    for (const auto& [e, col] : valores) {
        double d = 0;
        if (ok && e->LeValor(d) && TCentavos::DeReais(d) != TCentavos::DeColuna(p.Campo(QString::fromLatin1(col))))
            ok = p.Altera(QString::fromLatin1(col), d);
    }
    if (!ok)
        mostra();
    BtnSalvar->setEnabled(p.Editando());
}

void TFrmPrepNFSeSiappa::BtnSalvarClick()
{
    colhe();
    m_prep->Salva();
    mostra();
}

void TFrmPrepNFSeSiappa::BtnEmitirClick()
{
    m_prep->Emitir();
    mostra();
}

void TFrmPrepNFSeSiappa::BtnImprimirClick() { m_prep->Imprimir(); }

void TFrmPrepNFSeSiappa::BtnConfiguracaoClick() { Janelas::AbreModal(s("TFrmCfgNFSeSiappa"), m_p, this); }

void TFrmPrepNFSeSiappa::BtnExcluirClick()
{
    if (m_prep->ExcluirRPS())
        accept();
}

void TFrmPrepNFSeSiappa::ComValores1Click()
{
    m_prep->ComPreco();
    mostra();
}

void TFrmPrepNFSeSiappa::SemValores1Click()
{
    m_prep->SemPreco();
    mostra();
}

// ---- control list ---------------------------------------------------------------------------------

namespace {

const char* const kColunasSiappa[][2] = {{"CM_COD_OS", "Det."},           {"CM_DAT_EMI", "Emissão\nData"},
                                         {"CM_HOR_EMI", "Emissão\nHora"}, {"CM_NFSE_DET_COD_VAL", "Cod. Validação"},
                                         {"CM_RET_NUMERO", "N° NFS-e"},   {"CM_TOM_NOME_RSO", "Destinatário"},
                                         {"Situacao", "Situacao"}};

} // namespace

TFrmCtrNFSeSIAPPA::TFrmCtrNFSeSIAPPA(TDMPrincipal& principal, QWidget* pai, IJanelasNFSeZv* janelas)
    : TFrmCtrNFSe(principal, kListaNFSeSiappa, pai), m_janelas(janelas)
{
    setObjectName(s("FrmCtrNFSeSIAPPA"));
    setWindowTitle(s("CONTROLE DE NFS-E SIAPPA"));
    if (!m_janelas) {
        m_tela = std::make_unique<TJanelasNFSeZvTela>(this);
        m_janelas = m_tela.get();
    }
    // A stopped opening closes the list.
    m_abertura.bFechaSeParar = true;
    // The list refilters on Enter and on a picker; a month chosen only sets the two dates.
    disconnect(Periodo->CmbBoxMes, QOverload<int>::of(&QComboBox::activated), Periodo, &TGrupoPeriodo::EscolheMes);
    connect(Periodo->CmbBoxMes, QOverload<int>::of(&QComboBox::activated), this, [this](int i) {
        const QSignalBlocker b(Periodo);
        Periodo->EscolheMes(i);
    });

    // The family's columns; the NFS-e number as a whole number.
    QList<TColunaGradeNFSe> colunas;
    for (const auto& c : kColunasSiappa)
        colunas << TColunaGradeNFSe{s(c[0]), s(c[1])};
    colunas[4].Texto = textoInteiro;
    aplicaColunas(colunas);

    auto* manual = new QMenu(this);
    manual->addMenu(s("Manual passo-a-passo"))->addActions({new QAction(s("Cancelar NFS-e"), manual), new QAction(s("Configurar NFS-e"), manual)});
    connect(btnVideoAula, &QToolButton::clicked, this, [this, manual] { manual->popup(btnVideoAula->mapToGlobal(QPoint(0, btnVideoAula->height()))); });

    // Each action lists the rows again itself; the e-mail menu opens below its button.
    CriaBotoes({{"BtnConfiguracao", "Configurações", Configuracoes()},
                {"BtnImprimir", "Imprimir", Propria(&TFrmCtrNFSeSIAPPA::BtnImprimirClick)},
                {"BtnConsultar", "Consultar situação", Propria(&TFrmCtrNFSeSIAPPA::BtnConsultarClick)},
                {"BtnCancelar", "Cancelar NFS-e", Propria(&TFrmCtrNFSeSIAPPA::BtnCancelarClick)},
                {"BtnEmail", "Enviar por e-mail", [this](int) {
                     PopEmail->popup(BtnEmail->mapToGlobal(QPoint(0, BtnEmail->height())));
                     return false;
                 }}});
    BtnConfiguracao = findChild<QPushButton*>(s("BtnConfiguracao"));
    resize(980, 560);
}

TFrmCtrNFSeSIAPPA::~TFrmCtrNFSeSIAPPA() = default;

QVariantMap TFrmCtrNFSeSIAPPA::linhaAtual() const
{
    const int r = wwDBGrid1->currentRow();
    return Ctr.Linhas().Mapa(r);
}

TFrmNFSeSiappa& TFrmCtrNFSeSIAPPA::Cliente()
{
    if (!m_cliente) {
        m_cliente = std::make_unique<TFrmNFSeSiappa>(m_p, *m_janelas);
        m_cliente->CarregarConfiguracoes();
    }
    m_cliente->MostraPagina = MostraPagina;
    return *m_cliente;
}

void TFrmCtrNFSeSIAPPA::escolheImpressao(const QString& sURL)
{
    const bool bSistema = m_p.Mensagens().Pergunta(s("Imprimir no sistema(SIM)?\rImprimir no Navegador(NÃO)?"), kPergunta);
    Cliente().ChamaImpressao(sURL, !bSistema);
}

void TFrmCtrNFSeSIAPPA::BtnImprimirClick()
{
    const QVariantMap l = linhaAtual();
    if (l.value(s("CM_SITU_RPS")).toString().trimmed() != Codigo(TSituacaoRps::Emitido)) {
        m_p.Mensagens().Aviso(s("Função disponível apenas para NFS-e emitidas."), kAviso);
        return;
    }
    escolheImpressao(l.value(s("CM_URL_NFSE")).toString());
}

void TFrmCtrNFSeSIAPPA::BtnConsultarClick()
{
    IMensagens& msg = m_p.Mensagens();
    if (!EmitenteNFSe::Confere(m_p, Ctr.PedeTexto, EmitenteNFSe::TTexto::Lista))
        return;
    const int cod = CodRpsAtual();
    if (cod <= 0) {
        msg.Aviso(s("Nessessário selecionar uma nota na grade."), kAviso);
        return;
    }
    const QString r = Cliente().ConsultaRPS(cod);
    if (r == QLatin1String("Cancelada")) {
        msg.Aviso(s("A NFS-e está cancelada."), kAviso);
        return;
    }
    if (r == QLatin1String("Emitida")) {
        if (msg.Pergunta(s("Deseja visualizar/imprimir a NFS-e agora?"), kPergunta)) {
            const QVariantMap rps = Sql::PrimeiraLinha(m_p.DBAUTO(), s("SELECT CM_COD_OS, CM_RET_NUMERO, CM_URL_NFSE FROM TAB_RPS_SIAPPA "
                                                                       "WHERE CM_COD_RPS_SIAPPA = ?"),
                                                       {cod});
            TUnitOfWork u(m_p.DBAUTO());
            OrdemRpsZv::GravaNumeroNota(m_p, rps.value(s("CM_COD_OS")).toInt(), textoInteiro(rps.value(s("CM_RET_NUMERO"))));
            u.Confirma();
            escolheImpressao(rps.value(s("CM_URL_NFSE")).toString());
        }
    } else
        msg.Aviso(s("Não foi possível consultar a NFS-e."), kAviso);
    Filtra();
}

void TFrmCtrNFSeSIAPPA::BtnCancelarClick()
{
    const QVariantMap l = linhaAtual();
    if (l.value(s("CM_SITU_RPS")).toString().trimmed() != Codigo(TSituacaoRps::Emitido)) {
        m_p.Mensagens().Aviso(s("Função disponível apenas para NFS-e emitidas."), kAviso);
        return;
    }
    if (m_p.Mensagens().Pergunta(s("Deseja cancelar essa NFS-e?"), kPergunta)) {
        m_cliente.reset();
        Cliente().CancelarNFSe(l.value(s("CM_COD_RPS_SIAPPA")).toInt());
    }
    Filtra();
}
