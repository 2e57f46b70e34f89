#pragma once
// "FOTO DO PRODUTO": a product picture enlarged, kept on top. The opener sets sArquivoFoto to
// the file's full path; the window loads it when shown.
#include <QDialog>
#include <QPixmap>

class QLabel;
class TDMPrincipal;

class TFrmMostraFoto : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString sArquivoFoto MEMBER sArquivoFoto)
public:
    explicit TFrmMostraFoto(TDMPrincipal& principal, QWidget* pai = nullptr);

    QString sArquivoFoto;
    QLabel* ImgFoto = nullptr;

    // Opens the window over the file, modally, and frees it.
    static void Mostra(TDMPrincipal& principal, QWidget* pai, const QString& sArquivo);

public slots:
    void FormShow();

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(class QResizeEvent* e) override;

private:
    void ajusta();
    TDMPrincipal& m_p;
    QPixmap m_foto;
};
