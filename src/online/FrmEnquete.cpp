/*
 * Asks a form survey one question at a time and sends the answers to the maker. Percorre walks the
 * questions of the local database copy and opens a new TFrmEnquete for each one; confirming a
 * window stores its answer locally before it closes. That local store links the windows: a
 * question visited again reads its answer back from it. RespEnquete and TFrmEnqueteOnline both
 * wrap the walk in the same order: CarregaEnquete, Percorre, MandaRespEnquete. TFrmEnqueteOnline
 * then also closes the survey in the quality database, and reports success only after that.
 */
#include "online/FrmEnquete.h"

#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "online/ConectaMYSQL.h"
#include "online/Enquetes.h"
#include "online/PaginaFabricante.h"
#include "online/ServicoFabricante.h"
#include "ui/Controles.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>

// Only the fixed frame is built here. The survey and question codes are still 0, because Percorre
// sets them after construction, so the text and the rows wait for montaLinhas.
TFrmEnquete::TFrmEnquete(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmEnquete"));
    setWindowTitle(QStringLiteral("Enquete"));
    // These hints leave out the close button; a close asked for by other means, such as the
    // keyboard, still reaches closeEvent.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    m_p.LigaPrevineFormHide(this);
    auto* lay = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    lblPergunta = cria<QLabel>(this, "lblPergunta");
    lblPergunta->setWordWrap(true);
    topo->addWidget(lblPergunta, 1);
    auto* posicao = new QVBoxLayout;
    posicao->addWidget(new QLabel(QStringLiteral("Pergunta"), this));
    lblQtdPergunta = cria<QLabel>(this, "lblQtdPergunta");
    posicao->addWidget(lblQtdPergunta);
    topo->addLayout(posicao);
    lay->addLayout(topo);
    ScrollBox = cria<QScrollArea>(this, "ScrollBox");
    ScrollBox->setWidgetResizable(true);
    lay->addWidget(ScrollBox, 1);
    auto* botoes = new QHBoxLayout;
    BtnAnterior = cria<QPushButton>(this, "BtnAnterior");
    BtnAnterior->setText(QStringLiteral("Anterior"));
    BtnProxFinaliz = cria<QPushButton>(this, "BtnProxFinaliz");
    BtnProxFinaliz->setText(QStringLiteral("Próxima"));
    botoes->addWidget(BtnAnterior);
    botoes->addStretch();
    botoes->addWidget(BtnProxFinaliz);
    lay->addLayout(botoes);
    connect(BtnProxFinaliz, &QPushButton::clicked, this, &TFrmEnquete::BtnProxFinalizClick);
    connect(BtnAnterior, &QPushButton::clicked, this, &TFrmEnquete::BtnAnteriorClick);
    Pergunta = [this](const QString& texto) { return m_p.Mensagens().Pergunta(texto, kInformacao); };
    resize(560, 420);
}

void TFrmEnquete::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A window can be shown more than once; a second montaLinhas would append to m_escolhas again
    // and replace the rows the user has already filled in.
    if (!m_montado) {
        m_montado = true;
        montaLinhas();
    }
}

void TFrmEnquete::montaLinhas()
{
    const QSqlDatabase db = m_p.DBAUTO();
    // Finds this question by its code among those of the survey. If none matches, m_tipo stays
    // empty and m_outros false, so no "Outro(s)" row appears and the options are not grouped.
    for (const TEnqueteOnline::TPergunta& p : Enquetes::Perguntas(db, iCodEQT))
        if (p.iCodigo == iCodPerg) {
            lblPergunta->setText(p.sPergunta);
            m_tipo = p.sTipo;
            m_outros = p.sOutros == QLatin1String("S");
        }
    lblQtdPergunta->setText(QString::number(iNumPerg) + QLatin1Char('/') + QString::number(iTotPerg));
    BtnAnterior->setVisible(iNumPerg > 1);
    BtnProxFinaliz->setText(iNumPerg >= iTotPerg ? QStringLiteral("Concluir") : QStringLiteral("Próxima"));

    TRespostaEnquete salva;
    // An answer already stored for this question refills the rows below, which is how a step back
    // shows what was confirmed before. salva is read only when bSalva is true.
    const bool bSalva = Enquetes::Resposta(db, iCodEQT, iCodPerg, salva);
    auto* corpo = new QWidget;
    auto* linhas = new QVBoxLayout(corpo);
    const QList<TEnqueteOnline::TOpcao> opcoes = Enquetes::Opcoes(db, iCodPerg);
    for (int i = 0; i < opcoes.size(); ++i) {
        const TEnqueteOnline::TOpcao& o = opcoes[i];
        // The free-text row goes above the first option and takes its height from it: an iAltura
        // of 30 gives 60 pixels, one of 8 gives the minimum of 20. A question without options gets
        // no such row, and memoOutros stays null.
        if (i == 0 && m_outros) {
            auto* linha = new QWidget(corpo);
            linha->setFixedHeight(qMax(20, 2 * o.iAltura));
            auto* l = new QHBoxLayout(linha);
            l->setContentsMargins(5, 3, 5, 0);
            l->addWidget(new QLabel(QStringLiteral("Outro(s):"), linha));
            memoOutros = cria<QPlainTextEdit>(linha, "memoOutros");
            connect(memoOutros, &QPlainTextEdit::textChanged, memoOutros, [this] {
                // At most 150 characters, as the answer's column.
                const QString t = memoOutros->toPlainText();
                // setPlainText fires textChanged again, but the text then has exactly 150
                // characters, so the second call stops at this test. With >= here it would call
                // itself without end.
                if (t.size() > 150)
                    memoOutros->setPlainText(t.left(150));
            });
            if (bSalva && !salva.sOutros.trimmed().isEmpty())
                memoOutros->setPlainText(salva.sOutros);
            l->addWidget(memoOutros, 1);
            linhas->addWidget(linha);
        }
        auto* linha = new QWidget(corpo);
        linha->setObjectName(QStringLiteral("Pnl%1").arg(i + 1));
        if (o.iAltura > 0)
            linha->setMinimumHeight(o.iAltura);
        auto* l = new QHBoxLayout(linha);
        l->setContentsMargins(5, 0, 5, 0);
        const bool marcada = bSalva && Enquetes::Preseleciona(o.sValor, salva.sResposta);
        // The type of the option, not of the question, picks the control. A MEMO stays out of
        // m_escolhas, so its text reaches Confirma as an argument of its own.
        if (o.sTipo == QLatin1String("MEMO")) {
            m_memo = cria<QPlainTextEdit>(linha, ("Memo_" + QByteArray::number(o.iCodigo)).constData());
            if (bSalva && !salva.sResposta.trimmed().isEmpty())
                m_memo->setPlainText(salva.sResposta);
            l->addWidget(m_memo);
        } else {
            QAbstractButton* b = o.sTipo == QLatin1String("RAD") ? static_cast<QAbstractButton*>(new QRadioButton(linha))
                                                                 : new QCheckBox(linha);
            b->setObjectName((o.sTipo == QLatin1String("RAD") ? QStringLiteral("Rad_") : QStringLiteral("Chk_"))
                             + QString::number(o.iCodigo));
            b->setText(o.sDescricao);
            b->setChecked(marcada);
            l->addWidget(b);
            m_escolhas << qMakePair(b, o.sValor);
        }
        linhas->addWidget(linha);
    }
    linhas->addStretch();
    ScrollBox->setWidget(corpo);
    // One choice for "RAD": the options answer as one group, and a saved value that lies within
    // a longer one shows the one saved exactly.
    if (m_tipo == QLatin1String("RAD")) {
        // Each radio button has its own row widget as parent, and Qt by itself makes radio buttons
        // exclusive only among siblings; without this group several could be chosen at once.
        auto* grupo = new QButtonGroup(this);
        QAbstractButton* exata = nullptr;
        for (const auto& [botao, valor] : std::as_const(m_escolhas)) {
            grupo->addButton(botao);
            if (bSalva && valor == salva.sResposta)
                exata = botao;
        }
        // If both "1" and "10" were marked for a saved "10", checking "10" clears "1", because the
        // group is exclusive. Without an exact match the group keeps what the loop left.
        if (exata)
            exata->setChecked(true);
    }
}

// Collects the values of the checked buttons and lets Enquetes::Confirma judge them together with
// the two texts. A notice, or a "no" to the question, returns early with the window open and
// nothing stored.
void TFrmEnquete::BtnProxFinalizClick()
{
    QStringList escolhidos;
    for (const auto& [botao, valor] : std::as_const(m_escolhas))
        if (botao->isChecked())
            escolhidos << valor;
    const Enquetes::TConfirmacao c = Enquetes::Confirma(m_tipo, escolhidos, m_memo ? m_memo->toPlainText() : QString(),
                                                        m_outros, memoOutros ? memoOutros->toPlainText() : QString());
    if (!c.sAviso.isEmpty()) {
        m_p.Mensagens().Informacao(c.sAviso, c.bInformacao ? kInformacao : kAviso);
        return;
    }
    QString outros = c.sOutros;
    // A yes drops the typed OUTROS text and stores the rest; a no goes back to the window so that
    // the option can be marked.
    if (c.bPergunta) {
        if (!Pergunta(QStringLiteral("Para que a informação do campo: OUTROS - seja considerada, marque a opção: OUTROS\r"
                                     "Deseja continuar sem marcar a opção: OUTROS?")))
            return;
        outros.clear();
    }
    // Stored before accept(), because Percorre goes on as soon as this window closes, and after
    // the last question the answers are sent by survey code alone.
    Enquetes::GravaResposta(m_p, iCodEQT, TRespostaEnquete{iCodPerg, c.sResposta, outros}, sLogin);
    bProxima = true;
    bAnterior = false;
    m_fechando = true;
    accept();
}

// Goes back without storing: changes made in this window since its last confirmation are dropped.
void TFrmEnquete::BtnAnteriorClick()
{
    bProxima = false;
    bAnterior = true;
    m_fechando = true;
    reject();
}

void TFrmEnquete::keyPressEvent(QKeyEvent* e)
{
    // QDialog would treat Escape as reject(), which Percorre would count as a step back.
    if (e->key() == Qt::Key_Escape) {
        m_p.Mensagens().Informacao(QStringLiteral("Necessário responder a pergunta"), kInformacao);
        return;
    }
    QDialog::keyPressEvent(e);
}

void TFrmEnquete::closeEvent(QCloseEvent* e)
{
    // A question is left only by its buttons.
    if (!m_fechando) {
        m_p.Mensagens().Informacao(QStringLiteral("Necessário responder a pergunta"), kInformacao);
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

bool TFrmEnquete::RespEnquete(TDMPrincipal& principal, QWidget* pai, int iCodEqt)
{
    // The message list's link, or one of the driver's own while it runs.
    std::unique_ptr<TFrmConexaoMYSQL> proprio;
    TFrmConexaoMYSQL* link = TFrmConexaoMYSQL::Atual();
    if (!link) {
        // Owned by proprio, which is declared outside this block so that the link lives until
        // MandaRespEnquete has returned. A link from Atual() is only borrowed.
        proprio = std::make_unique<TFrmConexaoMYSQL>(principal);
        link = proprio.get();
    }
    if (!link->CarregaEnquete(iCodEqt))
        return false;
    // Back from the first question: nothing to send.
    return Percorre(principal, pai, iCodEqt, link->sLogin) && link->MandaRespEnquete(iCodEqt);
}

bool TFrmEnquete::Percorre(TDMPrincipal& principal, QWidget* pai, int iCodEqt, const QString& sLogin)
{
    const QList<TEnqueteOnline::TPergunta> perguntas = Enquetes::Perguntas(principal.DBAUTO(), iCodEqt);
    if (perguntas.isEmpty())
        return false;
    int i = 0;
    // i is the index of the question on screen. A confirmation adds 1 and any other way out takes
    // 1 away: with three questions, 0, 1, back to 0, 1, 2, 3 ends with true, while leaving index 0
    // backwards gives -1 and false.
    while (i >= 0 && i < perguntas.size()) {
        // A new window per pass, with its codes set before exec(), since exec() shows it and the
        // first show builds the rows.
        TFrmEnquete q(principal, pai);
        q.iCodEQT = iCodEqt;
        q.iCodPerg = perguntas[i].iCodigo;
        q.iTotPerg = int(perguntas.size());
        q.iNumPerg = i + 1;
        q.sLogin = sLogin;
        q.exec();
        i += q.bProxima ? 1 : -1;
    }
    return i >= perguntas.size();
}

namespace {
const QString kDeNovo = QStringLiteral("A enquete será oferecida novamente na próxima vez que o sistema for aberto.");
} // namespace

TFrmEnqueteOnline::TFrmEnqueteOnline(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmEnqueteOnline"));
    setWindowTitle(QStringLiteral("ENQUETE"));
    m_p.LigaPrevineFormHide(this);
    auto* lay = new QVBoxLayout(this);
    lblTitulo = cria<QLabel>(this, "lblTitulo");
    lblTitulo->setWordWrap(true);
    QFont f = lblTitulo->font();
    f.setBold(true);
    lblTitulo->setFont(f);
    lblSituacao = cria<QLabel>(this, "lblSituacao");
    lblSituacao->setWordWrap(true);
    lblSituacao->setText(QStringLiteral("Carregando a enquete da ZAVOR..."));
    lay->addWidget(lblTitulo);
    lay->addWidget(lblSituacao, 1);
    auto* botoes = new QHBoxLayout;
    BtnPagina = cria<QPushButton>(this, "BtnPagina");
    BtnPagina->setText(QStringLiteral("Abrir no navegador"));
    BtnPagina->hide();
    BtnResponder = cria<QPushButton>(this, "BtnResponder");
    BtnResponder->setText(QStringLiteral("Responder"));
    BtnResponder->setEnabled(false);
    BtnFechar = cria<QPushButton>(this, "BtnFechar");
    BtnFechar->setText(QStringLiteral("Fechar"));
    botoes->addWidget(BtnPagina);
    botoes->addStretch();
    botoes->addWidget(BtnResponder);
    botoes->addWidget(BtnFechar);
    lay->addLayout(botoes);
    connect(BtnResponder, &QPushButton::clicked, this, &TFrmEnqueteOnline::BtnResponderClick);
    connect(BtnFechar, &QPushButton::clicked, this, &QDialog::reject);
    // sUrl is read at the click, because it stays empty until carrega fills it.
    connect(BtnPagina, &QPushButton::clicked, this, [this] { PaginaFabricante::Abre(sUrl); });
    resize(480, 220);
}

// Defined here because the header only forward-declares TFrmConexaoMYSQL, and the unique_ptr needs
// the full type to delete it.
TFrmEnqueteOnline::~TFrmEnqueteOnline() = default;

QString TFrmEnqueteOnline::Pagina(int iCodCliAdm, int iCodEnquete, const QString& sContato)
{
    QUrl url = PaginaFabricante::DoServico(QStringLiteral("/enquetes/responderenquete.php"));
    if (!url.isValid())
        return {};
    QUrlQuery consulta;
    consulta.addQueryItem(QStringLiteral("cl"), QString::number(iCodCliAdm));
    consulta.addQueryItem(QStringLiteral("eq"), QString::number(iCodEnquete));
    // The name as a value of its own: "&", "=", "+" and "%" cannot reach the query's structure.
    consulta.addQueryItem(QStringLiteral("contato"), QString::fromLatin1(QUrl::toPercentEncoding(sContato)));
    url.setQuery(consulta);
    return url.toString(QUrl::FullyEncoded);
}

void TFrmEnqueteOnline::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_carregado) {
        m_carregado = true;
        carrega();
    }
}

void TFrmEnqueteOnline::carrega()
{
    sUrl = Pagina(iCodCliAdm, iCodEnquete, m_p.sLogado);
    // Each read is bounded by the connection's time-outs.
    m_link = std::make_unique<TFrmConexaoMYSQL>(m_p);
    // A code of 0 keeps the one the link already has. It is set before CarregaEnquete, and the
    // link's code is used again when the survey is closed.
    if (iCodCliAdm > 0)
        m_link->sCodCliADM = QString::number(iCodCliAdm);
    if (m_link->bProblemas) {
        lblSituacao->setText(QStringLiteral("Não foi possível conectar ao servidor da ZAVOR.\n") + kDeNovo);
        return;
    }
    if (!m_link->CarregaEnquete(iCodEnquete)) {
        lblSituacao->setText(QStringLiteral("Não foi possível carregar a enquete da ZAVOR.\n") + kDeNovo);
        return;
    }
    lblTitulo->setText(Enquetes::Titulo(m_p.DBAUTO(), iCodEnquete));
    if (Enquetes::Perguntas(m_p.DBAUTO(), iCodEnquete).isEmpty()) {
        BtnPagina->setVisible(!sUrl.isEmpty());
        lblSituacao->setText(sUrl.isEmpty() ? QStringLiteral("Esta enquete não pode ser respondida pelo sistema.")
                                            : QStringLiteral("Esta enquete não pode ser respondida pelo sistema. Clique em "
                                                             "\"Abrir no navegador\" para respondê-la no site da ZAVOR."));
        return;
    }
    lblSituacao->setText(QStringLiteral("A ZAVOR gostaria da sua opinião. Clique em \"Responder\" para começar."));
    BtnResponder->setEnabled(true);
}

void TFrmEnqueteOnline::BtnResponderClick()
{
    if (!m_link || !BtnResponder->isEnabled())
        return;
    // Back from the first question: nothing is sent, the window stays.
    if (!TFrmEnquete::Percorre(m_p, this, iCodEnquete, m_link->sLogin))
        return;
    // On failure the window stays and "Responder" remains enabled, so a new click walks the
    // questions again with the stored answers shown.
    if (!m_link->MandaRespEnquete(iCodEnquete)) {
        const QString t = QStringLiteral("Não foi possível enviar suas respostas para a ZAVOR. Elas ficam guardadas neste "
                                         "computador.\n") + kDeNovo;
        lblSituacao->setText(t);
        m_p.Mensagens().Aviso(t, kAviso);
        return;
    }
    auto qualidade = CriaServicoFabricanteMariaDB();
    // Closing comes after sending, so this window does not mark a survey finished before its
    // answers have gone. A failed connection skips EncerraEnquete, and of its results only
    // negative ones count as failure; 0 passes.
    if (!qualidade->Conecta(TFrmConexaoMYSQL::ConexaoQualidade(m_p))
        || qualidade->EncerraEnquete(m_link->sCodCliADM, iCodEnquete) < 0) {
        m_p.RegistraLOG(QStringLiteral("ENQUETE"), qualidade->Erro());
        const QString t = QStringLiteral("Suas respostas foram enviadas, mas não foi possível registrar na ZAVOR o fim da "
                                         "enquete.\n") + kDeNovo;
        lblSituacao->setText(t);
        m_p.Mensagens().Aviso(t, kAviso);
        return;
    }
    bEnviada = true;
    m_p.Mensagens().Informacao(QStringLiteral("Obrigado por responder a enquete!"), kInformacao);
    accept();
}
