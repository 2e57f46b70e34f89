#include "payables/FrmDespesa.h"
#include "ui/Editores.h"
#include "pickers/FrmSelProf.h"

#include "finance/ClassificacaoFin.h"

#include "context/ClienteBusca.h"
#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "payables/ContaFinanceira.h"
#include "ui/Controles.h"
#include "suppliers/Fornecedores.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmDespesa);
REGISTRA_JANELA(TFrmReceita);

namespace {

const QStringList kTiposOrig = {QStringLiteral("CLIENTE"), QStringLiteral("FORNECEDOR"), QStringLiteral("FUNCIONARIO"),
                                QStringLiteral("OUTRO"), QStringLiteral("BANCO/CONTA"), QStringLiteral("SEGURADORA")};

void encheCombo(QComboBox* c, const QSqlDatabase& db, const QString& sql, const QVariantList& valores = {})
{
    const QVariant atual = c->currentData();
    c->blockSignals(true);
    c->clear();
    c->addItem(QString(), -1);
    QSqlQuery q = Sql::Consulta(db, sql, valores);
    while (q.next())
        c->addItem(q.value(1).toString().trimmed(), q.value(0).toInt());
    c->blockSignals(false);
    Q_UNUSED(atual);
}

void escolhe(QComboBox* c, int iCod)
{
    const int i = c->findData(iCod);
    c->setCurrentIndex(i < 0 ? 0 : i);
}

int codigoDe(const QComboBox* c)
{
    const QVariant v = c->currentData();
    return v.isValid() ? v.toInt() : -1;
}

TCentavos valorDe(const QLineEdit* e)
{
    double d = 0;
    return Texto::LeNumero(e->text(), d) ? TCentavos::DeReais(d) : TCentavos();
}

} // namespace

TFrmDespesa::TFrmDespesa(TDMPrincipal& principal, QWidget* parent) : TFrmDespesa(principal, TLadoConta::Saida, parent)
{
}

TFrmReceita::TFrmReceita(TDMPrincipal& principal, QWidget* parent) : TFrmDespesa(principal, TLadoConta::Entrada, parent)
{
    iTipoDespesa = 1;
}

TFrmDespesa::TFrmDespesa(TDMPrincipal& principal, TLadoConta lado, QWidget* parent)
    : QDialog(parent), m_p(principal), m_conta(std::make_unique<TContaFinanceira>(principal, lado))
{
    m_conta->pai = this;
    monta();
}

TFrmDespesa::~TFrmDespesa() = default;

QString TFrmDespesa::texto(const char* sSaida, const char* sEntrada) const
{
    return s(m_conta->lado == TLadoConta::Saida ? sSaida : sEntrada);
}

void TFrmDespesa::monta()
{
    setObjectName(m_conta->lado == TLadoConta::Saida ? QStringLiteral("FrmDespesa") : QStringLiteral("FrmReceita"));
    setWindowTitle(texto("SAÍDA", "ENTRADA"));
    m_p.LigaPrevineFormHide(this);

    auto* topo = new QFormLayout;
    CmbTipo = cria<QComboBox>(this, "CmbTipo");
    for (int t : m_conta->Tipos())
        CmbTipo->addItem(TContaFinanceira::NomeTipo(t), t);
    CmbCategoria = cria<QComboBox>(this, "CmbCategoria");
    CmbDescricao = cria<QComboBox>(this, "CmbDescricao");
    EdtNumDoc = cria<QLineEdit>(this, "EdtNumDoc");
    EdtNumDoc->setMaxLength(50);
    topo->addRow(texto("Tipo de Saída:", "Tipo de Entrada:"), CmbTipo);
    // Each list with its picker beside it: a new shop has no category, description or destination
    // of its own yet, and the picker is where one is added.
    auto comSeletor = [](QComboBox* cmb, QPushButton*& btn, const char* nome, QWidget* pai) {
        auto* w = new QWidget(pai);
        auto* l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        cmb->setMinimumContentsLength(24);
        cmb->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        btn = CriaBotao(w, nome, QStringLiteral("..."));
        btn->setToolTip(s("Selecionar ou cadastrar (Ctrl+F)"));
        l->addWidget(cmb, 1);
        l->addWidget(btn);
        return w;
    };
    topo->addRow(QStringLiteral("Categoria:"), comSeletor(CmbCategoria, BtnSelCategoria, "BtnSelCategoria", this));
    topo->addRow(s("Descrição:"), comSeletor(CmbDescricao, BtnSelDescricao, "BtnSelDescricao", this));
    topo->addRow(s("Número do Doc.:"), EdtNumDoc);

    auto* datas = new QGroupBox(QStringLiteral("DATAS"), this);
    auto* fd = new QFormLayout(datas);
    EdtVencimento = cria<TEditData>(datas, "EdtVencimento");
    EdtPagoEm = cria<TEditData>(datas, "EdtPagoEm");
    EdtCadastro = CriaSomenteLeitura(datas, "EdtCadastro");
    fd->addRow(QStringLiteral("Vencimento:"), EdtVencimento);
    fd->addRow(texto("Pago em:", "Recebido em:"), EdtPagoEm);
    fd->addRow(QStringLiteral("Cadastrada em:"), EdtCadastro);

    auto* valores = new QGroupBox(texto("VALORES E PAGAMENTO", "VALORES E RECEBIMENTO"), this);
    auto* fv = new QFormLayout(valores);
    EdtValor = cria<QLineEdit>(valores, "EdtValor");
    ChkPago = cria<QCheckBox>(valores, "ChkPago");
    ChkPago->setText(texto("Pago", "Recebido"));
    EdtValorPago = cria<QLineEdit>(valores, "EdtValorPago");
    EdtJuros = cria<QLineEdit>(valores, "EdtJuros");
    EdtDescontos = cria<QLineEdit>(valores, "EdtDescontos");
    CmbMeio = cria<QComboBox>(valores, "CmbMeio");
    CmbBancoCta = cria<QComboBox>(valores, "CmbBancoCta");
    // Wide enough for the longest kind ("CARTÃO CRÉDITO") and account names.
    CmbMeio->setMinimumContentsLength(18);
    CmbBancoCta->setMinimumContentsLength(24);
    fv->addRow(QStringLiteral("Valor:"), EdtValor);
    fv->addRow(QString(), ChkPago);
    fv->addRow(texto("Valor Pago:", "Valor Recebido:"), EdtValorPago);
    fv->addRow(QStringLiteral("Juros:"), EdtJuros);
    fv->addRow(QStringLiteral("Descontos:"), EdtDescontos);
    fv->addRow(texto("Meio de Pagamento:", "Meio de Recebimento:"), CmbMeio);
    fv->addRow(texto("Banco/Conta debitado:", "Banco/Conta creditado:"), CmbBancoCta);

    auto* destino = new QGroupBox(texto("DESTINO", "ORIGEM"), this);
    auto* fo = new QVBoxLayout(destino);
    CmbTipoOrig = cria<QComboBox>(destino, "CmbTipoOrig");
    CmbTipoOrig->addItems(kTiposOrig);
    PnlPagoA = cria<QStackedWidget>(destino, "PnlPagoA");
    auto* pnlNome = new QWidget(PnlPagoA);
    auto* ln = new QHBoxLayout(pnlNome);
    ln->setContentsMargins(0, 0, 0, 0);
    EdtPagoA = CriaSomenteLeitura(pnlNome, "EdtPagoA");
    BtnPesqPagoA = CriaBotao(pnlNome, "BtnPesqPagoA", QStringLiteral("..."));
    ln->addWidget(EdtPagoA);
    ln->addWidget(BtnPesqPagoA);
    CmbOrigDest = cria<QComboBox>(PnlPagoA, "CmbOrigDest");
    CmbBcoOrig = cria<QComboBox>(PnlPagoA, "CmbBcoOrig");
    CmbBcoOrig->setMinimumContentsLength(24);
    PnlPagoA->addWidget(pnlNome);
    PnlPagoA->addWidget(comSeletor(CmbOrigDest, BtnSelOrigDest, "BtnSelOrigDest", PnlPagoA));
    PnlPagoA->addWidget(CmbBcoOrig);
    fo->addWidget(CmbTipoOrig);
    fo->addWidget(PnlPagoA);

    auto* hist = new QGroupBox(s("HISTÓRICO"), this);
    MemHistorico = cria<QPlainTextEdit>(hist, "MemHistorico");
    LimitaTexto(MemHistorico, 500);
    (new QVBoxLayout(hist))->addWidget(MemHistorico);

    GrpRecorrencia = new QGroupBox(s("RECORRÊNCIA"), this);
    GrpRecorrencia->setObjectName(QStringLiteral("GrpRecorrencia"));
    auto* fr = new QFormLayout(GrpRecorrencia);
    CmbRecorrencia = cria<QComboBox>(GrpRecorrencia, "CmbRecorrencia");
    for (const QString& c : Recorrencia::Codigos())
        CmbRecorrencia->addItem(Recorrencia::Texto(c), c);
    CmbTemFim = cria<QComboBox>(GrpRecorrencia, "CmbTemFim");
    CmbTemFim->addItems({QStringLiteral("Sim"), s("Não")});
    EdtQtdParcelas = cria<QLineEdit>(GrpRecorrencia, "EdtQtdParcelas");
    LblSugestao = cria<QLabel>(GrpRecorrencia, "LblSugestao");
    BtnUsar = CriaBotao(GrpRecorrencia, "BtnUsar", QStringLiteral("usar"));
    LblParcela = cria<QLabel>(GrpRecorrencia, "LblParcela");
    auto* sug = new QHBoxLayout;
    sug->addWidget(LblSugestao);
    sug->addWidget(BtnUsar);
    fr->addRow(texto("Saída se repete:", "Entrada se repete:"), CmbRecorrencia);
    fr->addRow(QStringLiteral("Tem data para acabar:"), CmbTemFim);
    fr->addRow(QStringLiteral("Qtde. de parcelas:"), EdtQtdParcelas);
    fr->addRow(sug);
    fr->addRow(QStringLiteral("Parcela:"), LblParcela);

    BtnSalvar = CriaBotao(this, "BtnSalvar", QStringLiteral("Salvar e Fechar"));
    BtnSalvarNovo = CriaBotao(this, "BtnSalvarNovo", s("Salvar e Lançar Novo"));
    BtnCancelar = CriaBotao(this, "BtnCancelar", QStringLiteral("Cancelar"));
    BtnExcluir = CriaBotao(this, "BtnExcluir", QStringLiteral("Excluir"));
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(BtnExcluir);
    botoes->addStretch();
    botoes->addWidget(BtnSalvarNovo);
    botoes->addWidget(BtnSalvar);
    botoes->addWidget(BtnCancelar);

    auto* esquerda = new QVBoxLayout;
    esquerda->addLayout(topo);
    esquerda->addWidget(destino);
    esquerda->addWidget(hist);
    auto* direita = new QVBoxLayout;
    direita->addWidget(datas);
    direita->addWidget(valores);
    direita->addWidget(GrpRecorrencia);
    auto* colunas = new QHBoxLayout;
    colunas->addLayout(esquerda, 3);
    colunas->addLayout(direita, 2);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(colunas);
    lay->addLayout(botoes);

    new QShortcut(QKeySequence(QStringLiteral("Ctrl+S")), this, [this] { BtnSalvarClick(true); });
    new QShortcut(QKeySequence(QStringLiteral("Ctrl+N")), this, [this] { BtnSalvarClick(false); });
    connect(BtnSalvar, &QPushButton::clicked, this, [this] { BtnSalvarClick(true); });
    connect(BtnSalvarNovo, &QPushButton::clicked, this, [this] { BtnSalvarClick(false); });
    connect(BtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnExcluir, &QPushButton::clicked, this, &TFrmDespesa::BtnExcluirClick);
    connect(ChkPago, &QCheckBox::clicked, this, &TFrmDespesa::ChkPagoClick);
    connect(BtnPesqPagoA, &QPushButton::clicked, this, &TFrmDespesa::BtnPesqPagoAClick);
    connect(BtnSelCategoria, &QPushButton::clicked, this, [this] { AbreSeletor(TTipoClassificacao::Categoria); });
    connect(BtnSelDescricao, &QPushButton::clicked, this, [this] { AbreSeletor(TTipoClassificacao::Descricao); });
    connect(BtnSelOrigDest, &QPushButton::clicked, this, [this] { AbreSeletor(TTipoClassificacao::Origem); });
    for (auto [cmb, tipo] : {std::pair{CmbCategoria, TTipoClassificacao::Categoria},
                             std::pair{CmbDescricao, TTipoClassificacao::Descricao},
                             std::pair{CmbOrigDest, TTipoClassificacao::Origem}}) {
        auto* atalho = new QShortcut(QKeySequence(QStringLiteral("Ctrl+F")), cmb, [this, t = tipo] { AbreSeletor(t); });
        atalho->setContext(Qt::WidgetShortcut);
    }
    connect(CmbTipo, &QComboBox::activated, this, [this] {
        le();
        m_conta->MudaTipo(CmbTipo->currentData().toInt());
        iTipoDespesa = m_conta->d.iTipo;
        carregaListas();
        mostra();
    });
    connect(CmbCategoria, &QComboBox::activated, this, [this] {
        le();
        carregaDescricoes();
        mostra();
    });
    connect(CmbTipoOrig, &QComboBox::activated, this, [this] {
        le();
        mostra();
    });
    connect(CmbTemFim, &QComboBox::activated, this, [this] {
        le();
        mostra();
    });
    connect(CmbRecorrencia, &QComboBox::activated, this, [this] {
        le();
        mostra();
    });
    connect(EdtQtdParcelas, &QLineEdit::textEdited, this, [this] {
        le();
        const QString sSug = m_conta->Sugestao();
        LblSugestao->setText(sSug);
        LblSugestao->setVisible(!sSug.isEmpty());
        BtnUsar->setVisible(!sSug.isEmpty());
    });
    connect(BtnUsar, &QPushButton::clicked, this, [this] {
        le();
        m_conta->UsaSugestao();
        mostra();
        LblSugestao->hide();
        BtnUsar->hide();
    });
}

void TFrmDespesa::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_bAberta) {
        m_bAberta = true;
        abre();
    }
}

void TFrmDespesa::abre()
{
    TContaFinanceira& c = *m_conta;
    try {
        if (iCodConta > 0 && c.Abre(iCodConta)) {
            if (c.lado == TLadoConta::Entrada) {
                iTipoDespesa = c.d.iTipo;
                if (c.d.iRecebSeg > 0)
                    BtnSalvarNovo->setEnabled(false);
            }
        } else if (c.lado == TLadoConta::Saida && iCodEntrada > 0) {
            c.NovaDespesaEntradaProd(iCodEntrada, TCentavos::DeReais(dValorNF));
            BtnSalvarNovo->setEnabled(false);
        } else if (c.lado == TLadoConta::Entrada && iCodRecebSeg > 0) {
            c.NovaReceitaSeguradora(iCodRecebSeg, iCodSegSel, TCentavos::DeReais(dValorRecebSeg));
            BtnSalvarNovo->setEnabled(false);
        } else if (icodReco > 0 && c.LancaRecorrencia(icodReco)) {
            iTipoDespesa = c.d.iTipo;
        } else {
            c.Novo(iTipoDespesa);
        }
        iTipoDespesa = c.d.iTipo;
        carregaListas();
        mostra();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
    EdtValor->setFocus();
}

void TFrmDespesa::carregaListas()
{
    const QSqlDatabase db = m_p.DBAUTO();
    const int t = m_conta->d.iTipo;
    encheCombo(CmbCategoria, db, QStringLiteral("SELECT CM_COD_CATEG_CTA, CM_CATEG_CTA FROM TAB_CATEG_CTA WHERE CM_COD_TIP_CTA = ? ORDER BY 2"), {t});
    carregaDescricoes();
    encheCombo(CmbOrigDest, db, QStringLiteral("SELECT CM_COD_ORIG_DEST, CM_DESCR FROM TAB_CAD_ORIG_DEST_CTA WHERE CM_COD_TIP_CTA = ? ORDER BY 2"), {t});
    encheCombo(CmbBancoCta, db, QStringLiteral("SELECT CM_COD_BCO, CM_NOME_CTA FROM TAB_CAD_BCO ORDER BY CM_NOME_CTA"));
    encheCombo(CmbBcoOrig, db, QStringLiteral("SELECT CM_COD_BCO, CM_NOME_CTA FROM TAB_CAD_BCO ORDER BY CM_NOME_CTA"));
    encheCombo(CmbMeio, db, QStringLiteral("SELECT CM_COD_MEIO_PGT, CM_MEIO_PGT FROM TAB_MEIO_PGT ORDER BY 2"));
}

void TFrmDespesa::carregaDescricoes()
{
    encheCombo(CmbDescricao, m_p.DBAUTO(),
               QStringLiteral("SELECT CM_COD_DESCR_CTA, CM_DESCR FROM TAB_CAD_DESCR_CTA WHERE CM_COD_TIP_CTA = ? AND CM_COD_CATEG_CTA = ? ORDER BY 2"),
               {m_conta->d.iTipo, m_conta->d.iCateg});
}

void TFrmDespesa::mostra()
{
    m_bCarregando = true;
    const TDadosConta& d = m_conta->d;
    escolhe(CmbTipo, d.iTipo);
    escolhe(CmbCategoria, d.iCateg);
    escolhe(CmbDescricao, d.iDescr);
    EdtNumDoc->setText(d.sNumDoc);
    EdtVencimento->setDate(d.vencimento);
    EdtPagoEm->setDate(d.lancamento.isValid() ? d.lancamento : d.vencimento);
    EdtCadastro->setText(Texto::DateToStr(d.cadastro));
    EdtValor->setText(d.valor.Texto());
    ChkPago->setChecked(d.bPago);
    for (QWidget* w : {static_cast<QWidget*>(EdtValorPago), static_cast<QWidget*>(EdtJuros), static_cast<QWidget*>(EdtDescontos),
                       static_cast<QWidget*>(EdtPagoEm)})
        w->setEnabled(d.bPago);
    EdtValorPago->setText(d.valorLan.Texto());
    EdtJuros->setText(d.juros.Texto());
    EdtDescontos->setText(d.descontos.Texto());
    escolhe(CmbMeio, d.iMeio);
    escolhe(CmbBancoCta, d.iBcoCta);
    CmbTipoOrig->setCurrentIndex(static_cast<int>(kTiposOrig.indexOf(d.sTipoOrig)));
    escolhe(CmbOrigDest, d.iOrig);
    escolhe(CmbBcoOrig, d.iBcoOrig);
    if (MemHistorico->toPlainText() != d.sHistorico)
        MemHistorico->setPlainText(d.sHistorico);
    const bool bDefine = m_conta->MostraDefinicaoRecorrencia();
    CmbRecorrencia->setCurrentIndex(static_cast<int>(qMax<qsizetype>(0, Recorrencia::Codigos().indexOf(d.sRecorrencia))));
    CmbRecorrencia->setEnabled(bDefine);
    const bool bRepete = d.sRecorrencia != QLatin1String("NAO");
    CmbTemFim->setCurrentIndex(m_conta->bTemFim ? 0 : 1);
    CmbTemFim->setVisible(bDefine);
    CmbTemFim->setEnabled(bRepete);
    EdtQtdParcelas->setVisible(bDefine && m_conta->bTemFim);
    EdtQtdParcelas->setEnabled(bRepete);
    EdtQtdParcelas->setText(m_conta->sQtdParcelas);
    LblSugestao->setVisible(false);
    BtnUsar->setVisible(false);
    LblParcela->setText(d.sParcela);
    LblParcela->setVisible(!bDefine && m_conta->bParcelado);
    m_bCarregando = false;
    verificaPagoA();
}

void TFrmDespesa::le()
{
    if (m_bCarregando)
        return;
    TDadosConta& d = m_conta->d;
    d.iTipo = CmbTipo->currentData().toInt();
    d.iCateg = codigoDe(CmbCategoria);
    d.iDescr = codigoDe(CmbDescricao);
    d.sNumDoc = EdtNumDoc->text();
    d.vencimento = EdtVencimento->date();
    d.valor = valorDe(EdtValor);
    if (d.bPago) {
        d.lancamento = EdtPagoEm->date();
        d.valorLan = valorDe(EdtValorPago);
        d.juros = valorDe(EdtJuros);
        d.descontos = valorDe(EdtDescontos);
    }
    d.iMeio = codigoDe(CmbMeio);
    d.iBcoCta = codigoDe(CmbBancoCta);
    d.sTipoOrig = CmbTipoOrig->currentText();
    d.iOrig = codigoDe(CmbOrigDest);
    d.iBcoOrig = codigoDe(CmbBcoOrig);
    d.sHistorico = MemHistorico->toPlainText();
    if (m_conta->MostraDefinicaoRecorrencia()) {
        d.sRecorrencia = CmbRecorrencia->currentData().toString();
        m_conta->bTemFim = CmbTemFim->currentIndex() == 0;
        m_conta->sQtdParcelas = EdtQtdParcelas->text();
    }
}

void TFrmDespesa::verificaPagoA()
{
    const TDadosConta& d = m_conta->d;
    const QString& k = d.sTipoOrig;
    if (k == QLatin1String("OUTRO"))
        PnlPagoA->setCurrentIndex(1);
    else if (k == QLatin1String("BANCO/CONTA"))
        PnlPagoA->setCurrentIndex(2);
    else
        PnlPagoA->setCurrentIndex(0);
    QString sNome;
    const QSqlDatabase db = m_p.DBAUTO();
    const auto nome = [&](const char* sql, int iCod) {
        const QVariant v = iCod > 0 ? Sql::Primeiro(db, QString::fromLatin1(sql), {iCod}) : QVariant();
        return v.toString().trimmed();
    };
    if (k == QLatin1String("CLIENTE"))
        sNome = d.iCli > 0 ? QString::number(d.iCli) + QStringLiteral(" - ") + nome("SELECT CM_RAZ_SOC FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?", d.iCli)
                           : QString();
    else if (k == QLatin1String("FORNECEDOR"))
        sNome = nome("SELECT CM_RAZ_SOC FROM TAB_CAD_FOR WHERE CM_COD_FOR = ?", d.iFor);
    else if (k == QLatin1String("FUNCIONARIO"))
        sNome = nome("SELECT CM_NOM_FUN FROM TAB_CAD_FUN WHERE CM_COD_FUN = ?", d.iFun);
    else if (k == QLatin1String("SEGURADORA"))
        sNome = nome("SELECT CM_NOM_SEG FROM TAB_CAD_SEG WHERE CM_COD_SEG = ?", d.iSeg);
    EdtPagoA->setText(sNome);
}

void TFrmDespesa::BtnPesqPagoAClick()
{
    le();
    TDadosConta& d = m_conta->d;
    const QString& k = d.sTipoOrig;
    if (k == QLatin1String("CLIENTE")) {
        if (const std::optional<TClienteBusca> c = ClienteBusca::Escolhe(m_p, this, {}, true))
            d.iCli = c->iCodCli;
    } else if (k == QLatin1String("FORNECEDOR")) {
        if (const std::optional<TFornecedorEscolhido> f = TFornecedores::Escolhe(m_p, this, {}, true))
            d.iFor = f->iCodFor;
    } else if (k == QLatin1String("FUNCIONARIO")) {
        if (const std::optional<int> iCodFun = TFrmSelProf::Escolhe(m_p, this, true))
            d.iFun = *iCodFun;
    } else if (k == QLatin1String("SEGURADORA")) {
        if (const int iCodSeg = Janelas::AbreEscolhaEsmaecido(QStringLiteral("TFrmSelSeg"), m_p, this).Escolha<int>().value_or(-1); iCodSeg > 0)
            d.iSeg = iCodSeg;
    }
    mostra();
    MemHistorico->setFocus();
}

void TFrmDespesa::AbreSeletor(TTipoClassificacao tipo)
{
    le();
    QString sClasse;
    TDefClassificacao def;
    if (!m_conta->Seletor(tipo, sClasse, def))
        return;
    m_conta->Escolhido(tipo, Janelas::AbreEscolhaEsmaecido(sClasse, m_p, this, TContaFinanceira::PropriedadesSeletor(def)).Escolha<int>().value_or(0));
    // The picker may have added or renamed rows even without a choice.
    carregaListas();
    mostra();
}

void TFrmDespesa::ChkPagoClick()
{
    le();
    m_conta->MarcaPago(ChkPago->isChecked());
    mostra();
}

void TFrmDespesa::BtnSalvarClick(bool bFecha)
{
    // A date still being typed is taken first; one that does not exist keeps the window open.
    for (TEditData* d : {EdtVencimento, EdtPagoEm})
        if (!d->ConfirmaDigitado()) {
            m_p.Mensagens().Aviso(s("A data digitada não existe: ") + d->Recusada(), QStringLiteral("Aviso"));
            d->setFocus();
            return;
        }
    le();
    try {
        if (!m_conta->Salva()) {
            mostra();
            return;
        }
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return;
    }
    iCodConta = m_conta->d.iCodConta;
    if (bFecha) {
        accept();
        return;
    }
    icodReco = 0;
    iCodConta = -1;
    m_conta->bLancReco = false;
    m_conta->Novo(iTipoDespesa);
    mostra();
}

void TFrmDespesa::BtnExcluirClick()
{
    le();
    try {
        if (m_conta->Exclui())
            accept();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
}
