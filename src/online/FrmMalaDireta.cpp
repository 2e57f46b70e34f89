/*
 * Builds the mass-mailing window for customers or suppliers, plus the small register its subject
 * is picked from. The widgets and a TMalaDireta object, m_logica, hold the same message and
 * address list: leMensagem copies widgets to m_logica, and the mostra methods copy back. Handlers
 * therefore read the widgets first, change m_logica, then redraw. The address list is filled by a
 * filter, by the caller or from unsent rows, and a send queues it and runs it on the GUI thread,
 * with callbacks that keep the window alive. The three pages must all be built before a redraw,
 * since some redraws touch more than one page.
 */
#include "online/FrmMalaDireta.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "ui/Editores.h"
#include "ui/Email.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableWidget>
#include <QThread>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmNovoMalaDirCli);
REGISTRA_JANELA(TFrmNovoMalaDirFornec);
REGISTRA_JANELA(TFrmAssuntoMalaDir);

namespace {

const QString kTotalMala = s("Total de E-mails selecionados: ");

} // namespace

// The bFornec flag picks the window title, the storage key and which filter widgets exist; the
// other kind's pointers stay null for the life of the window. No address is loaded here, because a
// caller sets its properties after construction, so that waits for showEvent.
TFrmMalaDireta::TFrmMalaDireta(TDMPrincipal& principal, bool bFornec, QWidget* parent)
    : QDialog(parent), m_p(principal), m_logica(principal, bFornec)
{
    setObjectName(bFornec ? QStringLiteral("FrmNovoMalaDirFornec") : QStringLiteral("FrmNovoMalaDircli"));
    setWindowTitle(bFornec ? s("MALA DIRETA PARA FORNECEDORES") : s("MALA DIRETA PARA CLIENTES"));
    m_p.LigaPrevineFormHide(this);
    m_logica.sHtml = TMalaDireta::HtmlInicial(false);
    Paginas = cria<QTabWidget>(this, "Paginas");
    Paginas->addTab(paginaDestinatarios(), s("DESTINATÁRIOS"));
    Paginas->addTab(paginaMensagem(), s("MENSAGEM"));
    Paginas->addTab(paginaEnvio(), s("ENVIO"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(Paginas);
    resize(980, 680);
    // the pause between batches: a minute, the window kept painted
    EsperaUmMinuto = [] {
        // The wait ends only by the clock, after 60000 ms. Each turn handles pending events for up
        // to 200 ms and then sleeps 50 ms, so the window repaints and a click on the cancel button
        // is recorded without the loop spinning. The run itself looks at that click when it next
        // polls its cancel callback, after the wait has returned.
        const QDeadlineTimer fim(60000);
        while (!fim.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 200);
            QThread::msleep(50);
        }
    };
    EscolheAnexo = [this] { return QFileDialog::getOpenFileName(this, s("Anexar")); };
    // Cancelling gives an empty string, while OK on the untouched field gives the single space it
    // starts with, so the two outcomes stay distinct for SalvaModelo.
    NomeModelo = [this] {
        bool ok = false;
        const QString n = QInputDialog::getText(this, s("MODELO"), s("Nome do modelo: "), QLineEdit::Normal, QStringLiteral(" "), &ok);
        return ok ? n : QString();
    };
    // the remembered batch settings ("1000" and "5" were the old defaults)
    for (QLineEdit* e : {Edtqtd, edtsegundos}) {
        // The key parts must match those written in done: window key, lower-cased object name,
        // "tedit" and "Text". Each replacement is tied to its own field, so a stored "5" becomes
        // "60" for the pause but stays "5" for the batch size. With nothing stored the field is
        // left empty.
        const QVariant v2 = m_p.RecuperaStorage(chaveJanela(), e->objectName().toLower(), QStringLiteral("tedit"), QStringLiteral("Text"));
        QString t = v2.toString();
        if (e == Edtqtd && t == QLatin1String("1000"))
            t = QStringLiteral("50");
        if (e == edtsegundos && t == QLatin1String("5"))
            t = QStringLiteral("60");
        e->setText(t);
    }
    // A date that differs from the one in the box emits dateChanged, so filtraNaoEnviados already
    // runs here, with the panel still hidden. That is why this comes after the pages are built.
    data->setDate(m_p.DataServidor());
    carregaModelos();
    mostraMensagem();
}

// Storage key for the batch settings. Customers and suppliers have separate keys, so each window
// remembers its own values; changing either string would orphan what users have saved.
QString TFrmMalaDireta::chaveJanela() const
{
    return m_logica.bFornec ? QStringLiteral("frmnovomaladirfornec") : QStringLiteral("frmnovomaladircli");
}

// Builds the recipients page. Only one of the two filter sets is created, and Filtra relies on the
// same bFornec test to avoid the null pointers of the other. The panel of unsent rows is created
// here too but stays hidden until BtnCarregarNaoEnviadosClick finds something to show.
QWidget* TFrmMalaDireta::paginaDestinatarios()
{
    auto* w = new QWidget(this);
    ListEmail = cria<QListWidget>(w, "ListEmail");
    lbltotal = cria<QLabel>(w, "lbltotal");
    lbltotal->setText(kTotalMala + QStringLiteral("0"));
    EditEmailAdicional = cria<QLineEdit>(w, "EditEmailAdicional");
    BtnCarregarNaoEnviados = CriaBotao(w, "BtnCarregarNaoEnviados", s("Carregar não enviados"));
    BtnLimparLista = CriaBotao(w, "BtnLimparLista", s("Limpar lista de e-mails"));
    BtnExcluirNaoEnviados = CriaBotao(w, "BtnExcluirNaoEnviados", s("Excluir e-mails não enviados"));
    auto* filtros = new QGroupBox(s("FILTROS"), w);
    auto* gf = new QGridLayout(filtros);
    if (m_logica.bFornec) {
        cmbboxRamoAtiv = cria<QComboBox>(filtros, "cmbboxRamoAtiv");
        // The entry for everything carries -1 as its data, and the other entries carry the code
        // from the table. Filtra passes currentData on as the filter, so the visible text plays no
        // part in the choice. Rows with a blank description are left out, as they would appear as
        // empty lines.
        cmbboxRamoAtiv->addItem(s("Todos"), -1);
        QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_COD_RMO, CM_DES_RMO FROM TAB_CAD_RMO ORDER BY CM_DES_RMO"));
        while (q.next())
            if (!q.value(1).toString().trimmed().isEmpty())
                cmbboxRamoAtiv->addItem(q.value(1).toString(), q.value(0));
        gf->addWidget(new QLabel(s("Ramo de Atividade:"), filtros), 0, 0);
        gf->addWidget(cmbboxRamoAtiv, 0, 1);
        connect(cmbboxRamoAtiv, &QComboBox::activated, this, [this] { Filtra(); });
    } else {
        cmbboxGrupo = cria<QComboBox>(filtros, "cmbboxGrupo");
        cmbboxGrupo->addItem(s("Todos"), -1);
        QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_COD_GRP, CM_DES_GRP FROM TAB_CAD_GRP ORDER BY CM_DES_GRP"));
        while (q.next())
            if (!q.value(1).toString().trimmed().isEmpty())
                cmbboxGrupo->addItem(q.value(1).toString(), q.value(0));
        auto radio = [filtros](const char* nome, const char* texto) {
            auto* r = cria<QRadioButton>(filtros, nome);
            r->setText(s(texto));
            return r;
        };
        RadioTdos = radio("RadioTdos", "Todos");
        RadioAniver = radio("RadioAniver", "A&niversariantes do dia");
        RadNiverMes = radio("RadNiverMes", "A&niversariantes do mês:");
        RadioAtivos = radio("RadioAtivos", "A&tivos");
        RadioInativos = radio("RadioInativos", "&Inativos");
        Comboxmes = cria<QComboBox>(filtros, "Comboxmes");
        for (const char* mes : {"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho", "Julho", "Agosto", "Setembro", "Outubro",
                                "Novembro", "Dezembro"})
            Comboxmes->addItem(s(mes));
        // No month is selected at first, which lets Filtra tell an untouched box from a chosen
        // January (index 0).
        Comboxmes->setCurrentIndex(-1);
        gf->addWidget(new QLabel(s("Grupo:"), filtros), 0, 0);
        gf->addWidget(cmbboxGrupo, 0, 1);
        gf->addWidget(RadioTdos, 1, 0);
        gf->addWidget(RadioAniver, 2, 0);
        gf->addWidget(RadNiverMes, 3, 0);
        gf->addWidget(Comboxmes, 3, 1);
        gf->addWidget(RadioAtivos, 4, 0);
        gf->addWidget(RadioInativos, 5, 0);
        // The clicked signal fires only for the user's action, not for setChecked. The two combo
        // handlers below can therefore check a radio button and call Filtra themselves without the
        // filter running twice.
        for (QRadioButton* r : {RadioTdos, RadioAniver, RadNiverMes, RadioAtivos, RadioInativos})
            connect(r, &QRadioButton::clicked, this, [this] { Filtra(); });
        connect(Comboxmes, &QComboBox::activated, this, [this] {
            RadNiverMes->setChecked(true);
            Filtra();
        });
        connect(cmbboxGrupo, &QComboBox::activated, this, [this] {
            if (!RadioTdos->isChecked() && !RadioAniver->isChecked() && !RadNiverMes->isChecked() && !RadioAtivos->isChecked()
                && !RadioInativos->isChecked())
                RadioTdos->setChecked(true);
            Filtra();
        });
    }
    // the panel of unsent rows
    PnlNaoEnviados = new QGroupBox(s("SELECIONAR E-MAILS NÃO ENVIADOS"), w);
    PnlNaoEnviados->setObjectName(QStringLiteral("PnlNaoEnviados"));
    cmbBoxAssunto = cria<QComboBox>(PnlNaoEnviados, "cmbBoxAssunto");
    data = cria<TEditData>(PnlNaoEnviados, "data");
    ChkSemData = cria<QCheckBox>(PnlNaoEnviados, "ChkSemData");
    ChkSemData->setText(s("Sem data"));
    GridNaoEnviados = CriaGradeLeitura(PnlNaoEnviados, "GridNaoEnviados", {s("Assunto"), s("Para"), s("Data"), s("Hora")});
    BtnSelecionar = CriaBotao(PnlNaoEnviados, "BtnSelecionar", s("Selecionar"));
    BtnCancelarSel = CriaBotao(PnlNaoEnviados, "BtnCancelarSel", s("Cancelar"));
    auto* gp = new QGridLayout(PnlNaoEnviados);
    gp->addWidget(cmbBoxAssunto, 0, 0);
    gp->addWidget(data, 0, 1);
    gp->addWidget(ChkSemData, 0, 2);
    gp->addWidget(GridNaoEnviados, 1, 0, 1, 3);
    gp->addWidget(BtnSelecionar, 2, 1);
    gp->addWidget(BtnCancelarSel, 2, 2);
    PnlNaoEnviados->hide();

    auto* adiciona = new QHBoxLayout;
    adiciona->addWidget(new QLabel(s("Adicionar e-mail na lista:"), w));
    adiciona->addWidget(EditEmailAdicional, 1);
    adiciona->addWidget(new QLabel(s("<enter>"), w));
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(BtnCarregarNaoEnviados);
    botoes->addWidget(BtnLimparLista);
    botoes->addWidget(BtnExcluirNaoEnviados);
    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(ListEmail, 1);
    esquerda->addWidget(lbltotal);
    esquerda->addLayout(adiciona);
    esquerda->addLayout(botoes);
    auto* direita = new QVBoxLayout;
    direita->addWidget(filtros);
    direita->addWidget(PnlNaoEnviados, 1);
    auto* h = new QHBoxLayout(w);
    h->addLayout(esquerda, 1);
    h->addLayout(direita, 1);

    // Surrounding spaces are trimmed before the check. A rejected address stays in the field for
    // correction, while an accepted one is cleared so the next can be typed straight away.
    LigaEnter(EditEmailAdicional, [this] {
        const QString t = EditEmailAdicional->text().trimmed();
        if (t.isEmpty())
            return;
        if (!TMalaDireta::EmailValido(t)) {
            m_p.Mensagens().Aviso(s("O E-mail digitado não é válido!"), kAviso);
            EditEmailAdicional->setFocus();
            return;
        }
        m_logica.AdicionaEmail(t);
        EditEmailAdicional->clear();
        mostraLista();
    });
    // Empties the list in memory that the next send will use, then redraws it; the filters keep
    // their position, so picking one again refills the list.
    connect(BtnLimparLista, &QPushButton::clicked, this, [this] {
        if (m_logica.emails.isEmpty()) {
            m_p.Mensagens().Aviso(s("Nenhum E-mail selecionado."), kAviso);
            return;
        }
        if (m_p.Mensagens().Pergunta(s("Deseja limpar todos os e-mails da LISTA DE E-MAILS SELECIONADOS?"), kPergunta)) {
            m_logica.emails.clear();
            mostraLista();
        }
    });
    connect(BtnCarregarNaoEnviados, &QPushButton::clicked, this, &TFrmMalaDireta::BtnCarregarNaoEnviadosClick);
    connect(BtnExcluirNaoEnviados, &QPushButton::clicked, this, &TFrmMalaDireta::BtnExcluirNaoEnviadosClick);
    connect(BtnSelecionar, &QPushButton::clicked, this, &TFrmMalaDireta::BtnSelecionarClick);
    connect(BtnCancelarSel, &QPushButton::clicked, PnlNaoEnviados, &QWidget::hide);
    // These three signals rerun the search whenever a criterion changes. The combo uses activated,
    // which ignores changes made by code, so refilling it in BtnCarregarNaoEnviadosClick does not
    // start a search for each item added.
    connect(ChkSemData, &QCheckBox::clicked, this, [this] { filtraNaoEnviados(); });
    connect(cmbBoxAssunto, &QComboBox::activated, this, [this] { filtraNaoEnviados(); });
    connect(data, &QDateEdit::dateChanged, this, [this] { filtraNaoEnviados(); });
    return w;
}

// Builds the message page. Its widgets hold the current text while the user types, and m_logica
// lags behind until leMensagem is called, so a handler that ends in mostraMensagem must call
// leMensagem first or it would write stale values over what was typed.
QWidget* TFrmMalaDireta::paginaMensagem()
{
    auto* w = new QWidget(this);
    // Typed here, or taken from the subjects register by the button beside it.
    EdtAssunto = cria<QLineEdit>(w, "EdtAssunto");
    // The limit also applies to setText: a longer subject coming from a model or a loaded run is
    // cut to 150 characters on display, and leMensagem then reads back the cut version.
    EdtAssunto->setMaxLength(150);
    BtnAssunto = CriaBotao(w, "BtnAssunto", QStringLiteral("..."));
    ListModelos = cria<QListWidget>(w, "ListModelos");
    btnUsarModelo = CriaBotao(w, "btnUsarModelo", s("Usar modelo"));
    BtnSalvaModelo = CriaBotao(w, "BtnSalvaModelo", s("Salvar modelo"));
    ListAnexos = cria<QListWidget>(w, "ListAnexos");
    BtnAnexar = CriaBotao(w, "BtnAnexar", s("&Anexar"));
    BtnExcluirAnexo = CriaBotao(w, "BtnExcluirAnexo", s("E&xcluir anexo"));
    MemoTexto = cria<QPlainTextEdit>(w, "MemoTexto");
    MemoHTML = cria<QPlainTextEdit>(w, "MemoHTML");
    ChkEnviarTexto = cria<QCheckBox>(w, "ChkEnviarTexto");
    ChkEnviarTexto->setText(s("Enviar TEXTO"));
    ChkEnviarTexto->setChecked(true);
    ChkEnviarHtml = cria<QCheckBox>(w, "ChkEnviarHtml");
    ChkEnviarHtml->setText(s("Enviar HTML"));
    auto* assunto = new QHBoxLayout;
    assunto->addWidget(new QLabel(s("Assunto:"), w));
    assunto->addWidget(EdtAssunto, 1);
    assunto->addWidget(BtnAssunto);
    auto* modelos = new QGroupBox(s("Modelos"), w);
    auto* gm = new QVBoxLayout(modelos);
    gm->addWidget(ListModelos);
    auto* bm = new QHBoxLayout;
    bm->addWidget(btnUsarModelo);
    bm->addWidget(BtnSalvaModelo);
    gm->addLayout(bm);
    auto* anexosG = new QGroupBox(s("Anexos"), w);
    auto* ga = new QVBoxLayout(anexosG);
    ga->addWidget(ListAnexos);
    auto* ba = new QHBoxLayout;
    ba->addWidget(BtnAnexar);
    ba->addWidget(BtnExcluirAnexo);
    ga->addLayout(ba);
    auto* corpo = new QTabWidget(w);
    auto* pt = new QWidget(corpo);
    auto* lt = new QVBoxLayout(pt);
    lt->addWidget(MemoTexto);
    lt->addWidget(ChkEnviarTexto);
    auto* ph = new QWidget(corpo);
    auto* lh = new QVBoxLayout(ph);
    lh->addWidget(MemoHTML);
    lh->addWidget(ChkEnviarHtml);
    auto* nota = new QLabel(s("AVISO: Para adicionar uma imagem no corpo do E-mail HTML, é necessário criar uma TAG: <img "
                              "src=\"cid:\"> com o CID criado no quadro: ANEXOS, para cada imagem que desejar. "),
                            ph);
    // The note contains a literal HTML tag. With automatic format detection the label could take
    // the text for rich text and swallow the tag the user is meant to read.
    nota->setTextFormat(Qt::PlainText);
    nota->setWordWrap(true);
    lh->addWidget(nota);
    corpo->addTab(pt, s("Texto"));
    corpo->addTab(ph, s("HTML"));
    auto* lados = new QHBoxLayout;
    auto* esq = new QVBoxLayout;
    esq->addWidget(modelos);
    esq->addWidget(anexosG);
    lados->addLayout(esq, 1);
    lados->addWidget(corpo, 2);
    auto* v = new QVBoxLayout(w);
    v->addLayout(assunto);
    v->addLayout(lados, 1);

    connect(BtnAssunto, &QPushButton::clicked, this, [this] {
        leMensagem();
        // The register is created by class name and read back through a Qt property, so both
        // strings must match that class and its Q_PROPERTY; a mismatch compiles and shows only at
        // run time. The property is read after exec returns, because Seleciona fills it just
        // before closing the dialog.
        std::unique_ptr<QDialog> reg = Janelas::CriaModal(QStringLiteral("TFrmAssuntoMalaDir"), m_p, this);
        if (!reg)
            return;
        reg->exec();
        m_logica.sAssunto = reg->property("sAssunto").toString();
        EdtAssunto->setText(m_logica.sAssunto);
    });
    connect(btnUsarModelo, &QPushButton::clicked, this, [this] {
        if (!m_p.Mensagens().Pergunta(s("ATENÇÃO!\rAo selecionar um modelo, as informações de TEXTO, HTML e os ANEXOS serão "
                                        "substituidos.\rDeseja continuar?"),
                                      kPergunta))
            return;
        if (!ListModelos->currentItem())
            return;
        // Keeps what the model does not replace: without this, mostraMensagem would put the last
        // subject known to m_logica over the one just typed.
        leMensagem();
        if (m_logica.UsaModelo(ListModelos->currentItem()->text()))
            mostraMensagem();
    });
    connect(BtnSalvaModelo, &QPushButton::clicked, this, [this] {
        leMensagem();
        // The widgets were read just above, so the model is saved from what is on screen. The list
        // is reloaded afterwards whatever the outcome, which keeps it equal to what is stored.
        m_logica.SalvaModelo(NomeModelo ? NomeModelo() : QString());
        carregaModelos();
    });
    connect(BtnAnexar, &QPushButton::clicked, this, [this] {
        const QString c = EscolheAnexo ? EscolheAnexo() : QString();
        if (c.isEmpty())
            return;
        leMensagem();
        if (m_logica.Anexa(c))
            mostraAnexos();
    });
    connect(BtnExcluirAnexo, &QPushButton::clicked, this, [this] {
        // The row number is used directly as an index into m_logica.anexos. This holds because
        // mostraAnexos adds the items in list order; sorting ListAnexos would remove the wrong
        // attachment.
        const int i = ListAnexos->currentRow();
        if (i < 0) {
            m_p.Mensagens().Aviso(s("Nenhum anexo selecionado para ser removido."), kAviso);
            return;
        }
        m_logica.anexos.removeAt(i);
        mostraAnexos();
        m_p.Mensagens().Aviso(s("Anexo foi removido."), kAviso);
    });
    return w;
}

// Builds the sending page. Of the three buttons, only the start button is visible at first;
// BtnIniciarEnvioClick and the handler of BtnNovoEnvio swap them as a run starts, stops or ends.
QWidget* TFrmMalaDireta::paginaEnvio()
{
    auto* w = new QWidget(this);
    Edtqtd = cria<QLineEdit>(w, "Edtqtd");
    edtsegundos = cria<QLineEdit>(w, "edtsegundos");
    GridEnvio = CriaGradeLeitura(w, "GridEnvio", {s("E-mail"), s("Situação")});
    Progresso = cria<QProgressBar>(w, "Progresso");
    lblFazendo = cria<QLabel>(w, "lblFazendo");
    lblFazendo->setText(s("Aguardando..."));
    lblTotalFinal = cria<QLabel>(w, "lblTotalFinal");
    BtnIniciarEnvio = CriaBotao(w, "BtnIniciarEnvio", s("INICIAR ENVIO"));
    BtnCancelarEnvio = CriaBotao(w, "BtnCancelarEnvio", s("Interromper envio"));
    BtnCancelarEnvio->hide();
    BtnNovoEnvio = CriaBotao(w, "BtnNovoEnvio", s("Novo envio"));
    BtnNovoEnvio->hide();
    auto* lote = new QGroupBox(s("CONFIGURAÇÃO DE LOTE"), w);
    // The box has no field of its own, so other places find it by this object name and use the
    // result without a null check. A rename has to be made in all of them.
    lote->setObjectName(QStringLiteral("GrpLote"));
    auto* gl = new QHBoxLayout(lote);
    gl->addWidget(new QLabel(s("Enviar"), lote));
    gl->addWidget(Edtqtd);
    gl->addWidget(new QLabel(s("e-mails e fazer uma pausa de "), lote));
    gl->addWidget(edtsegundos);
    gl->addWidget(new QLabel(s("minutos, antes de começar o envio do próximo lote."), lote));
    auto* aviso = new QLabel(s("IMPORTANTE: Ao enviar arquivos ANEXADOS, como por exemplo IMAGENS com mais de 1 mb, poderá fazer "
                               "com que o envio para muitos e-mails seja demorado, isso dependendo da sua conexão com a internet. "
                               "Sugerimos para esse caso, que se reserve um horário para o envio das mensagens."),
                             w);
    aviso->setWordWrap(true);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(lblFazendo, 1);
    botoes->addWidget(BtnIniciarEnvio);
    botoes->addWidget(BtnCancelarEnvio);
    botoes->addWidget(BtnNovoEnvio);
    auto* v = new QVBoxLayout(w);
    v->addWidget(lote);
    v->addWidget(aviso);
    v->addWidget(GridEnvio, 1);
    v->addWidget(Progresso);
    v->addWidget(lblTotalFinal);
    v->addLayout(botoes);
    connect(BtnIniciarEnvio, &QPushButton::clicked, this, &TFrmMalaDireta::BtnIniciarEnvioClick);
    connect(BtnCancelarEnvio, &QPushButton::clicked, this, [this] { m_cancelar = true; });
    connect(BtnNovoEnvio, &QPushButton::clicked, this, [this] {
        // Detaches the window from the run that has ended: with both codes at 0 and bNaoEnviados
        // false, the next start is not taken as a resumption. The cleared message must also reach
        // the widgets through mostraMensagem, otherwise the next leMensagem would bring the old
        // text back. Filtra then rebuilds the address list from the filter still selected.
        m_logica.iIdGeral = 0;
        m_logica.anexos.clear();
        m_logica.sTexto.clear();
        m_logica.sHtml = TMalaDireta::HtmlInicial(m_logica.bFornec);
        m_logica.bNaoEnviados = false;
        m_logica.iCodGeral = 0;
        carregaModelos();
        mostraMensagem();
        Filtra();
        BtnNovoEnvio->hide();
        BtnIniciarEnvio->show();
        findChild<QGroupBox*>(QStringLiteral("GrpLote"))->setEnabled(true);
        Paginas->setCurrentIndex(0);
    });
    return w;
}

// Fills the list on the first show only, since Qt sends this event again whenever the window is
// reshown and a second fill would discard the user's edits. Addresses in slEmails win over the
// filter. With bRelatCli set and slEmails empty the list is left alone, so a caller's empty result
// does not turn into a filtered list.
void TFrmMalaDireta::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_mostrada)
        return;
    m_mostrada = true;
    if (!slEmails.isEmpty()) {
        m_logica.emails.clear();
        for (const QString& a : std::as_const(slEmails))
            m_logica.AdicionaEmail(a);
        mostraLista();
    } else if (!bRelatCli) {
        Filtra();
    }
}

// Saves the two batch fields as typed, with no check. Accepting, rejecting and closing the visible
// dialog all come through here, so one place covers each way out.
void TFrmMalaDireta::done(int r)
{
    for (QLineEdit* e : {Edtqtd, edtsegundos})
        m_p.CadastraStorage(chaveJanela(), e->objectName().toLower(), QStringLiteral("tedit"), QStringLiteral("Text"), e->text());
    QDialog::done(r);
}

// Replaces the address list according to the filter on screen. A database error is reported and
// the list is redrawn anyway, so the screen and both totals match whatever m_logica then holds.
void TFrmMalaDireta::Filtra()
{
    try {
        if (m_logica.bFornec) {
            m_logica.FiltraFornecedores(cmbboxRamoAtiv->currentData().toInt());
        } else {
            using F = TMalaDireta::TFiltroCli;
            const F f = RadioTdos->isChecked()       ? F::Todos
                        : RadioAniver->isChecked()   ? F::AniversariantesDia
                        : RadNiverMes->isChecked()   ? F::AniversariantesMes
                        : RadioAtivos->isChecked()   ? F::Ativos
                        : RadioInativos->isChecked() ? F::Inativos
                                                     : F::Nenhum;
            // Asking for birthdays of the month without choosing one takes the server's month, not
            // the workstation's. In March, month() is 3, so index 2 is selected and the next call
            // passes 2 + 1 = 3. With another filter and no month chosen, -1 + 1 passes 0.
            if (f == F::AniversariantesMes && Comboxmes->currentIndex() < 0)
                Comboxmes->setCurrentIndex(m_p.DataServidor().month() - 1);
            m_logica.FiltraClientes(f, Comboxmes->currentIndex() + 1, cmbboxGrupo->currentData().toInt());
        }
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), s("ERRO"));
    }
    mostraLista();
}

// Redraws the addresses and the total on two pages. It needs lblTotalFinal, created by
// paginaEnvio, so it cannot be called while the earlier pages are being built.
void TFrmMalaDireta::mostraLista()
{
    ListEmail->clear();
    ListEmail->addItems(m_logica.emails);
    const QString t = kTotalMala + QString::number(m_logica.emails.size());
    lbltotal->setText(t);
    lblTotalFinal->setText(t);
}

void TFrmMalaDireta::mostraAnexos()
{
    ListAnexos->clear();
    for (const auto& a : std::as_const(m_logica.anexos))
        ListAnexos->addItem(TMalaDireta::TextoAnexo(a));
}

// Copies the message from m_logica to the widgets, overwriting anything typed since the last
// leMensagem. The two send checkboxes are not touched here; BtnIniciarEnvioClick sets them after
// its check.
void TFrmMalaDireta::mostraMensagem()
{
    EdtAssunto->setText(m_logica.sAssunto);
    MemoTexto->setPlainText(m_logica.sTexto);
    MemoHTML->setPlainText(m_logica.sHtml);
    mostraAnexos();
}

void TFrmMalaDireta::leMensagem()
{
    m_logica.sAssunto = EdtAssunto->text();
    m_logica.sTexto = MemoTexto->toPlainText();
    m_logica.sHtml = MemoHTML->toPlainText();
    m_logica.bEnviarTexto = ChkEnviarTexto->isChecked();
    m_logica.bEnviarHtml = ChkEnviarHtml->isChecked();
}

void TFrmMalaDireta::carregaModelos()
{
    ListModelos->clear();
    ListModelos->addItems(m_logica.Modelos());
}

// Rebuilds the grid from the rows of the current run. It is called before and after the run, not
// per message, so while sending the progress bar and label are what move. The grid owns its items
// and deletes those it replaces.
void TFrmMalaDireta::mostraExecucao()
{
    const QList<TMalaDireta::TLinha> linhas = m_logica.LinhasDaExecucao();
    GridEnvio->setRowCount(int(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i) {
        GridEnvio->setItem(i, 0, new QTableWidgetItem(linhas[i].sPara));
        GridEnvio->setItem(i, 1, new QTableWidgetItem(linhas[i].sStatus));
    }
}

// Checks, queues and sends, returning only when the run has ended or stopped. Nothing is queued
// until the check has passed and the user has confirmed, so backing out at either point leaves no
// rows behind.
void TFrmMalaDireta::BtnIniciarEnvioClick()
{
    leMensagem();
    QString qtd = Edtqtd->text(), seg = edtsegundos->text(), pagina;
    // Both texts and the page name are passed to be changed, and the values are written back to
    // the widgets even on failure, so the user sees what the check settled on. The page name is
    // compared with the tab titles, so renaming a tab means changing it in ConfereInicio too; an
    // unknown name leaves the current page open.
    const bool ok = m_logica.ConfereInicio(qtd, seg, pagina);
    Edtqtd->setText(qtd);
    edtsegundos->setText(seg);
    ChkEnviarTexto->setChecked(m_logica.bEnviarTexto);
    ChkEnviarHtml->setChecked(m_logica.bEnviarHtml);
    if (!ok) {
        if (pagina == s("DESTINATÁRIOS"))
            Paginas->setCurrentIndex(0);
        else if (pagina == s("MENSAGEM"))
            Paginas->setCurrentIndex(1);
        return;
    }
    if (!m_p.Mensagens().Pergunta(s("Deseja enviar o E-mail agora?"), kPergunta))
        return;
    Paginas->setCurrentIndex(2);
    try {
        lblFazendo->setText(s("Carregando lista de e-mails..."));
        m_logica.Enfileira();
        // Asked once, before the loop, so that a restart after the TLS question reuses the answer.
        // When no row is in that state the question is skipped and the value stays false.
        bool reenviaEnviando = false;
        if (m_logica.Enviando() > 0)
            reenviaEnviando = m_p.Mensagens().Pergunta(
                s("Há e-mails deste envio que estavam sendo enviados quando o sistema foi fechado e podem ter chegado ao "
                  "destinatário.\rDeseja enviá-los novamente?"),
                kPergunta);
        findChild<QGroupBox*>(QStringLiteral("GrpLote"))->setEnabled(false);
        // Hiding the button matters beyond looks: the callbacks process events during the run, and
        // a second click would start another run inside this one.
        BtnIniciarEnvio->hide();
        BtnCancelarEnvio->show();
        // A press left over from an earlier run would otherwise stop this one at its first poll.
        m_cancelar = false;
        mostraExecucao();
        Progresso->setValue(0);
        // A server without TLS stops the run before the login; the user is asked here, never inside
        // the run, and once agreed the run resumes.
        TMalaDireta::TResultado r;
        // A run that does not report bSemTls passes once. If it does, agreeing calls Executa
        // again, while refusing leaves the loop and the last result is handled below like any
        // other.
        do {
            r = m_logica.Executa(
                [this](int feitos, int total, const QString& texto) {
                    Progresso->setMaximum(total);
                    Progresso->setValue(feitos);
                    lblFazendo->setText(texto);
                    QCoreApplication::processEvents();
                },
                [this](int resta) {
                    lblFazendo->setText(s("Aguardando DELAY... reiniciando envio em: %1 min").arg(resta));
                    if (EsperaUmMinuto)
                        EsperaUmMinuto();
                },
                [this] {
                    QCoreApplication::processEvents();
                    return m_cancelar;
                },
                reenviaEnviando);
        } while (r.bSemTls && TEmail::De(m_p).PerguntaEmClaro(r.sSmtp, r.iPorta));
        BtnCancelarEnvio->hide();
        mostraExecucao();
        // Only an interruption carries a reason to show; a cancel was the user's own act and gets
        // no message.
        if (r.bInterrompido || r.bCancelado) {
            // the rows stay: the run can be loaded again and resumed
            if (r.bInterrompido)
                m_p.Mensagens().Aviso(r.sMotivo, kAviso);
            BtnIniciarEnvio->show();
            findChild<QGroupBox*>(QStringLiteral("GrpLote"))->setEnabled(true);
            m_logica.bNaoEnviados = true; // a new press resumes this run
            lblFazendo->setText(s("Envio interrompido."));
            return;
        }
        lblFazendo->setText(s("Envio concluído."));
        if (r.iOK > 0)
            m_p.Mensagens().Aviso(s("Foram enviados: %1 e-mails com sucesso.").arg(r.iOK), kAviso);
        // The start button stays hidden and the batch box disabled after a completed run, so the
        // only way on is the new-send button, which resets the state first.
        BtnNovoEnvio->show();
    } catch (const std::exception& e) {
        m_p.Mensagens().Erro(QString::fromStdString(e.what()), s("ERRO"));
        BtnIniciarEnvio->show();
        BtnCancelarEnvio->hide();
    }
}

// Searches the unsent rows by subject and date, where a null date stands for no date filter. Each
// row keeps its run code in the user data of column 0, which BtnSelecionarClick reads. The first
// row is made current so the select button works without a click; with no rows there is no current
// row.
void TFrmMalaDireta::filtraNaoEnviados()
{
    const QList<TMalaDireta::TNaoEnviado> l =
        m_logica.NaoEnviados(ChkSemData->isChecked() ? QDate() : data->date(), cmbBoxAssunto->currentText());
    GridNaoEnviados->setRowCount(int(l.size()));
    for (int i = 0; i < l.size(); ++i) {
        auto* item = new QTableWidgetItem(l[i].sAssunto);
        item->setData(Qt::UserRole, l[i].iCodGeral);
        GridNaoEnviados->setItem(i, 0, item);
        GridNaoEnviados->setItem(i, 1, new QTableWidgetItem(l[i].sPara));
        GridNaoEnviados->setItem(i, 2, new QTableWidgetItem(l[i].data.toString(QStringLiteral("dd/MM/yyyy"))));
        GridNaoEnviados->setItem(i, 3, new QTableWidgetItem(l[i].hora.toString(QStringLiteral("HH:mm:ss"))));
    }
    if (!l.isEmpty())
        GridNaoEnviados->setCurrentCell(0, 0);
}

// Opens the panel only if the date in the box has unsent rows under the subject entry "TODAS". The
// combo is rebuilt each time to pick up new subjects, and its first item becomes current by
// itself. As that emits no activated signal, the search is called explicitly at the end.
void TFrmMalaDireta::BtnCarregarNaoEnviadosClick()
{
    if (m_logica.NaoEnviados(data->date(), QStringLiteral("TODAS")).isEmpty()) {
        m_p.Mensagens().Aviso(s("Nenhum E-mail a ser carregado."), kAviso);
        return;
    }
    cmbBoxAssunto->clear();
    cmbBoxAssunto->addItem(QStringLiteral("TODAS"));
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_DES_ASSUNTO FROM TAB_ASSUNTO ORDER BY CM_DES_ASSUNTO"));
    while (q.next())
        cmbBoxAssunto->addItem(q.value(0).toString());
    PnlNaoEnviados->show();
    filtraNaoEnviados();
}

// Loads the whole run behind the selected row, not just that address. On success both the list and
// the message are replaced by the loaded ones; on failure they stay as they were. The panel closes
// either way, but remains open when no row is selected.
void TFrmMalaDireta::BtnSelecionarClick()
{
    const int i = GridNaoEnviados->currentRow();
    if (i < 0 || !GridNaoEnviados->item(i, 0))
        return;
    if (m_logica.Carrega(GridNaoEnviados->item(i, 0)->data(Qt::UserRole).toInt())) {
        mostraLista();
        mostraMensagem();
    }
    PnlNaoEnviados->hide();
}

void TFrmMalaDireta::BtnExcluirNaoEnviadosClick()
{
    // The date is read once, so the check, the question and the deletion all refer to the same
    // day. The subject chosen in the combo does not narrow any of them.
    const QDate d = data->date();
    if (m_logica.NaoEnviados(d, QStringLiteral("TODAS")).isEmpty()) {
        m_p.Mensagens().Aviso(s("Nenhum E-mail a ser excluido."), kAviso);
        return;
    }
    if (!m_p.Mensagens().Pergunta(TMalaDireta::PerguntaExclusao(d), kPergunta))
        return;
    try {
        m_logica.ExcluiNaoEnviados(d);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), s("ERRO"));
    }
    // Runs after a failed deletion as well, so the grid shows what is still stored.
    filtraNaoEnviados();
}

// ---- subjects -----------------------------------------------------------------------------------

TFrmAssuntoMalaDir::TFrmAssuntoMalaDir(TDMPrincipal& principal, QWidget* parent)
    : TFrmAssuntoMalaDir(principal,
                         std::make_unique<TCadastro>(principal, TDefCadastro{QStringLiteral("TAB_ASSUNTO"), QStringLiteral("CM_COD_ASSUNTO"),
                                                                             {QStringLiteral("CM_DES_ASSUNTO")},
                                                                             QStringLiteral("CM_DES_ASSUNTO")}),
                         parent)
{
}

// The base class takes a reference to the TCadastro, which must therefore exist before the base is
// built, earlier than any member of this class. The public constructor creates it and passes it
// in; the base is initialised first, from *cad, and only then is ownership moved to m_cad. The
// object itself does not move, so the reference stays valid.
TFrmAssuntoMalaDir::TFrmAssuntoMalaDir(TDMPrincipal& principal, std::unique_ptr<TCadastro> cad, QWidget* parent)
    : TFrmCadastroGrade(principal, *cad, {{QStringLiteral("CM_DES_ASSUNTO"), QStringLiteral("ASSUNTO")}}, TOpcoes{}, parent),
      m_cad(std::move(cad))
{
    setObjectName(QStringLiteral("FrmAssuntoMalaDir"));
    setWindowTitle(s("CADASTRO DE ASSUNTOS PARA MALA DIRETA"));
    // The field rules are set before Abre, so they are in place by the time the register opens.
    m_cad->Obrigatorio(QStringLiteral("CM_DES_ASSUNTO"), s("A descrição do ASSUNTO deve ser informada."));
    m_cad->Maiusculas(QStringLiteral("CM_DES_ASSUNTO"));
    auto* nota = new QLabel(s("Duplo clique na grade para selecionar o ASSUNTO desejado."), this);
    layout()->addWidget(nota);
    connect(Grade, &QAbstractItemView::doubleClicked, this, &TFrmAssuntoMalaDir::Seleciona);
    Abre();
}

// Defined here because the header only forward-declares TCadastro, and unique_ptr needs the
// complete type to delete it.
TFrmAssuntoMalaDir::~TFrmAssuntoMalaDir() = default;

// Hands the current subject back through sAssunto and closes the dialog. The value is stored
// before accept, as the caller reads it once exec returns. With no current record it warns and
// stays open, so a subject can still be added.
void TFrmAssuntoMalaDir::Seleciona()
{
    if (m_cad->Atual() < 0) {
        m_p.Mensagens().Aviso(s("Nenhum ASSUNTO cadastrado."), s("AVISO"));
        return;
    }
    sAssunto = m_cad->Valor(QStringLiteral("CM_DES_ASSUNTO")).toString();
    accept();
}
