#pragma once
// The two guidance windows of the support utility: the date format (TFrmCorrigiData) and the
// screen resolution (TFrmCorrigeResolucao). Each explains cause and cure, opens the desktop's
// settings panel and tests the setting again; they report nothing back.
#include <QDialog>
#include <QList>
#include <QStringList>

class QLabel;
class QPushButton;

namespace ZavorHelp {

class TAjuda;

class TFrmCorrige : public QDialog {
    Q_OBJECT
public:
    QLabel* ImgOk = nullptr;
    QLabel* ImgErro = nullptr;
    QLabel* lblConfigData = nullptr;
    QPushButton* btnConfere = nullptr;

    // Shows the matching picture.
    void MostraResultado(bool bOk);

protected:
    struct TTextos {
        const char* sObjeto;
        const char* sGrupo;
        const char* sItem;
        const char* sCausa;
        const char* sSolucao;
        const char* sLink;
        const char* sDepois;
        const char* sBotao;
        const char* sNomeBotao;
        const char* sNomeOk;
        const char* sNomeErro;
    };
    TFrmCorrige(TAjuda& ajuda, const TTextos& textos, QWidget* parent);
    TAjuda& m_ajuda;
    // Starts the first of the desktop's settings programs found; false when none started.
    bool abrePainel(const QList<QStringList>& candidatos);
};

class TFrmCorrigiData : public TFrmCorrige {
    Q_OBJECT
public:
    TFrmCorrigiData(TAjuda& ajuda, QWidget* parent = nullptr);
public slots:
    void lblConfigDataClick();
    void btnconfereDataClick();
};

class TFrmCorrigeResolucao : public TFrmCorrige {
    Q_OBJECT
public:
    TFrmCorrigeResolucao(TAjuda& ajuda, QWidget* parent = nullptr);
public slots:
    void lblConfigDataClick();
    void btnconfereResolucaoClick();
};

// The desktop's settings programs tried for a panel, in order.
QList<QStringList> PainelRegional();
QList<QStringList> PainelTela();

} // namespace ZavorHelp
