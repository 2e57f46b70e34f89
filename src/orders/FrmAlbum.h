#pragma once
// "ALBUM": the photos of an order or budget (iCodOs) one at a time, enlarged to the window, its
// title as the caption, with the previous and next buttons. The opener checks that the photo
// database answers and that there is a photo.
#include "orders/FotosOs.h"

#include <QDialog>

class QLabel;
class QPushButton;

class TFrmAlbum : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodOs MEMBER iCodOs)
public:
    explicit TFrmAlbum(TDMPrincipal& principal, QWidget* pai = nullptr);

    int iCodOs = 0;

    QLabel* Image1 = nullptr;
    QPushButton* btnAnterior = nullptr;
    QPushButton* btnProximo = nullptr;

    int Atual() const { return m_atual; }
    int Quantidade() const { return m_fotos.size(); }
    // The picture shown (null when none could be loaded).
    QImage Imagem() const { return m_imagem; }

public slots:
    void FormShow();
    void btnAnteriorClick();
    void btnProximoClick();

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void CarregaFoto();
    void ajusta();

    TDMPrincipal& m_p;
    QList<TFotosOs::TFoto> m_fotos;
    int m_atual = -1;
    QImage m_imagem;
    bool m_mostrada = false;
};
