#pragma once
// The requests of one NF-e's events, without the window: its cancellation requests (TAB_CANC_NFE)
// or its correction letters (TAB_CAD_CCE), the two windows' one logic.
//
// The requests of the document are read in number order; one is current. A new request is held
// in memory (iCod 0) until saved; editing the current one's text marks it changed. Only a "PR"
// request is edited and sent; one "PR" per document at a time. Saving checks and cleans the text
// (typographic quotes and dashes in their plain forms, a character past Latin-1 refused; then a
// cancellation loses accents and the punctuation LimpaString takes, a letter only its accents)
// and commits at once. A document takes at most 20 letters.
//
// Sending: a request whose earlier send never got its answer (CM_DAT_HOR_EVT set) is looked up
// at the authority first, so nothing is registered twice; otherwise its time is written before
// the event goes. A registered cancellation (128, 135, 136, 155) makes the request "EV", the
// header's cancellation protocol, date and time and the batch row "CN" in one unit of work; a
// registered letter makes the request "EV". The registered event's XML is then fetched by the
// sequence number sent (always 1 for a cancellation) and kept as the authority returned it. A
// duplicate (573) runs the situation consult first, which records a cancellation the authority
// holds, then offers to mark the request as sent. A refusal or a send that raises leaves it "PR".
//
// The file dialogs are the window's: what needs a file takes its path.
#include <QList>
#include <QString>

class IMensagens;
class QWidget;
class TDMPrincipal;
class TFrmNovoModuloNFE;

enum class TTipoEventoNFe { Cancelamento, CartaCorrecao };

// One request as read (iCod 0: new, not saved yet).
struct TPedidoEventoNFe {
    int iCod = 0;
    int iNumSeq = 0;
    QString sStatus;
    QString sTexto;
    QString sChave;
    QString sProtocolo;
    int iTipAmb = 0;
};

// What the windows show of the document.
struct TCabecalhoEventoNFe {
    bool bExiste = false;
    QString sNumNF, sChave, sDestinatario, sTotal;
    int iTipAmb = 0;
    QString sProtocolo;
    QString sStatusLote;
};

class TEventosNFe {
public:
    TEventosNFe(TDMPrincipal& principal, IMensagens& mensagens, TTipoEventoNFe tipo);
    ~TEventosNFe();
    TEventosNFe(const TEventosNFe&) = delete;
    TEventosNFe& operator=(const TEventosNFe&) = delete;

    TTipoEventoNFe Tipo() const { return m_tipo; }
    bool bCancelamento() const { return m_tipo == TTipoEventoNFe::Cancelamento; }

    // The header and the requests of the document; on the last one, or a new one started when
    // there is none.
    void Abre(int iCodDanfe);
    int iCodDanfe = 0;
    TCabecalhoEventoNFe Cab;

    // ---- the navigator ----
    const QList<TPedidoEventoNFe>& Pedidos() const { return m_pedidos; }
    int Indice() const { return m_indice; }
    // Null when there is none.
    const TPedidoEventoNFe* Atual() const;
    // A move saves the current changes first (as the dataset posts them); it stays when refused.
    bool Primeiro();
    bool Ultimo();
    bool Anterior();
    bool Proximo();
    // A new request (the checks and the question of copying the current one's text).
    bool Novo();
    // The current request's text changed by the user.
    void EditaTexto(const QString& sTexto);
    bool Alterado() const { return m_bAlterado; }
    // The current request editable: "PR", or new.
    bool Editavel() const;
    bool Salva();
    // Drops the unsaved changes (a new request goes).
    void Cancela();
    // The question on close with unsaved changes: false keeps the window open.
    bool PodeFechar();

    // The display status of a request's code.
    QString Situacao(const QString& sStatus) const;

    // ---- sending ----
    bool Envia();

    // ---- the event's XML ----
    // Whether the current request holds its registered event's XML (then in sXML); else it is
    // fetched from the authority and the user told to try again.
    bool TemXML();
    QString sXML;
    // sXML written to the file (the replace question for an existing one).
    bool GravaXML(const QString& sCaminho);
    // The printed letter: the preview, the PDF, the mail with XML and PDF.
    void Imprime();
    bool GeraPDF(const QString& sCaminho);
    bool EnviaPorEmail(QWidget* pai);

    // The module the events go through: the open one, else one made and loaded for this use.
    TFrmNovoModuloNFE& Modulo();

    // The table, columns and texts of one kind of request.
    struct TTextos;

    // A text as the layout's events and voiding carry it (Latin-1 characters): typographic quotes,
    // dashes and the ellipsis in their plain forms, a tab as a space. sRecusado: the first
    // character it still cannot carry (empty when none), for the caller to refuse the text with.
    static QString TextoDoLeiaute(const QString& sTexto, QString& sRecusado);
    // The notice of a text refused for that character.
    static QString CaractereRecusado(const QString& sCaractere);
    // The layout numbers a document's correction letters 1 to 20.
    static constexpr int kMaximoCartas = 20;

private:
    enum class TMovimento { Primeiro, Ultimo, Anterior, Proximo };
    const TTextos& textos() const;
    void recarrega(int iCodSelecionar);
    bool podeMover();
    bool move(TMovimento movimento);
    QString limpa(const QString& sTexto) const;
    // The situation consult asking for the current request's event: its XML when registered.
    QString consultaEvento(bool& bFalhou);
    void registraEnvio(const TPedidoEventoNFe& p, const QString& sMemo, const QString& sRetorno, const QString& sXmlRegistro);
    void guardaXML(int iCod, const QString& sXml);
    bool substitui(const QString& sCaminho);
    QString xmlGuardado(int iCod, bool& bNulo);

    TDMPrincipal& m_principal;
    IMensagens& m_msg;
    TTipoEventoNFe m_tipo;
    QList<TPedidoEventoNFe> m_pedidos;
    int m_indice = -1;
    bool m_bAlterado = false;
    TFrmNovoModuloNFE* m_modulo = nullptr; // made here, freed on the way out
};
