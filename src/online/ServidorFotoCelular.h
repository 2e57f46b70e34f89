#pragma once
// The two small HTTP servers of the photo-by-phone window, listening only while it is open and
// only on the announced address: the page server ("/" the form, "/Foto" the upload) and the
// static server (the page's files, the MOBILE resources). The page and the upload require the
// one-time code that the announced address and its QR code carry ("?c=..."), drawn anew at every
// start, so a page left open on a phone from an earlier opening stores nothing. An upload body
// over FotoCelular::kTamanhoMaximo is cut off unread; one that holds no JPEG or PNG stores
// nothing. A stored photo is announced by FotoRecebida on the window's thread.
#include <QObject>
#include <QString>

#include <memory>

class TServidorFotoCelular : public QObject {
    Q_OBJECT
public:
    explicit TServidorFotoCelular(QObject* parent = nullptr);
    ~TServidorFotoCelular() override;

    // Starts both servers on sIP (ports 0: any free one); false when either cannot listen.
    bool Inicia(const QString& sIP, quint16 portaPagina, quint16 portaArquivos, const QString& sPasta);
    void Para();
    bool Ativo() const;
    quint16 PortaPagina() const;
    quint16 PortaArquivos() const;
    QString Codigo() const;
    // "http://" + address + ":" + page port + "/?c=" + code; "http://" when stopped.
    QString Endereco() const;
    // The main page, with the message in bold above the form when it is not blank.
    QByteArray Pagina(const QString& sMensagem) const;

signals:
    void FotoRecebida(const QString& sCaminho);

private:
    struct TDados;
    std::unique_ptr<TDados> d;
};
