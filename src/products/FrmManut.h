#pragma once
// "Manutenção": the data-repair window. The opener sets job flags (Qt properties by the flags'
// names, declared or dynamic) and shows it modally; the window runs them through TMotorManut in
// their run order, shows the progress and closes accepted when every job ran (the rows they changed
// in "iAlteradas"), rejected (told) when one failed or is not in this build.
#include <QDialog>
#include <QString>
#include <QStringList>

class QLabel;
class QProgressBar;
class TDMPrincipal;

class TFrmManut : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool bAjustaChkPer MEMBER bAjustaChkPer)
    Q_PROPERTY(bool bLocalizacao MEMBER bLocalizacao)
    Q_PROPERTY(bool bMudaCodPcOS MEMBER bMudaCodPcOS)
    Q_PROPERTY(bool bCtrEftFinVnd MEMBER bCtrEftFinVnd)
    Q_PROPERTY(bool bICMSSATPadrao MEMBER bICMSSATPadrao)
    Q_PROPERTY(bool bICMSNFCEPadrao MEMBER bICMSNFCEPadrao)
    Q_PROPERTY(bool bTribProd MEMBER bTribProd)
    Q_PROPERTY(bool bISSQN MEMBER bISSQN)
    Q_PROPERTY(bool bTribSV MEMBER bTribSV)
    Q_PROPERTY(bool bPISPadraoSV MEMBER bPISPadraoSV)
    Q_PROPERTY(bool bPISSTPadraoSV MEMBER bPISSTPadraoSV)
    Q_PROPERTY(bool bCOFINSPadraoSV MEMBER bCOFINSPadraoSV)
    Q_PROPERTY(bool bCOFINSSTPadraoSV MEMBER bCOFINSSTPadraoSV)
    Q_PROPERTY(bool bDesmarcaPISPadraoSV MEMBER bDesmarcaPISPadraoSV)
    Q_PROPERTY(bool bDesmarcaPISSTPadraoSV MEMBER bDesmarcaPISSTPadraoSV)
    Q_PROPERTY(bool bDesmarcaCOFINSPadraoSV MEMBER bDesmarcaCOFINSPadraoSV)
    Q_PROPERTY(bool bDesmarcaCOFINSSTPadraoSV MEMBER bDesmarcaCOFINSSTPadraoSV)
    Q_PROPERTY(bool bCarregaTrib MEMBER bCarregaTrib)
    Q_PROPERTY(bool bDefOrigem MEMBER bDefOrigem)
    Q_PROPERTY(bool bCFOPPadraoSV MEMBER bCFOPPadraoSV)
    Q_PROPERTY(bool bCFOPPadrao MEMBER bCFOPPadrao)
    Q_PROPERTY(bool bdesmarcarCFOPPadrao MEMBER bdesmarcarCFOPPadrao)
    Q_PROPERTY(bool bCFOP MEMBER bCFOP)
    Q_PROPERTY(bool bRemoveCFOPpadrao MEMBER bRemoveCFOPpadrao)
    Q_PROPERTY(bool bRemoveCFOP MEMBER bRemoveCFOP)
    Q_PROPERTY(bool bAltCFOP MEMBER bAltCFOP)
    Q_PROPERTY(bool bDesmarcaIPIPadrao MEMBER bDesmarcaIPIPadrao)
    Q_PROPERTY(bool bIPIPadrao MEMBER bIPIPadrao)
    Q_PROPERTY(bool bPISPadrao MEMBER bPISPadrao)
    Q_PROPERTY(bool bPISSTPadrao MEMBER bPISSTPadrao)
    Q_PROPERTY(bool bCOFINSPadrao MEMBER bCOFINSPadrao)
    Q_PROPERTY(bool bCOFINSSTPadrao MEMBER bCOFINSSTPadrao)
    Q_PROPERTY(bool bDesmarcaPISPadrao MEMBER bDesmarcaPISPadrao)
    Q_PROPERTY(bool bDesmarcaPISSTPadrao MEMBER bDesmarcaPISSTPadrao)
    Q_PROPERTY(bool bDesmarcaCOFINSPadrao MEMBER bDesmarcaCOFINSPadrao)
    Q_PROPERTY(bool bDesmarcaCOFINSSTPadrao MEMBER bDesmarcaCOFINSSTPadrao)
    Q_PROPERTY(bool bICMSUF MEMBER bICMSUF)
    Q_PROPERTY(QString sCFOP MEMBER sCFOP)
    Q_PROPERTY(QString sCFOPnovo MEMBER sCFOPnovo)
    Q_PROPERTY(QString sDescr MEMBER sDescr)
    Q_PROPERTY(double dPorc MEMBER dPorc)
    Q_PROPERTY(QString sFonte MEMBER sFonte)
    Q_PROPERTY(int iOrigem MEMBER iOrigem)
    Q_PROPERTY(QString sTribSv MEMBER sTribSv)
    Q_PROPERTY(QString sCodSv MEMBER sCodSv)
    Q_PROPERTY(double dAlqSV MEMBER dAlqSV)
    Q_PROPERTY(int iIndISS MEMBER iIndISS)
    Q_PROPERTY(int iIncent MEMBER iIncent)
    Q_PROPERTY(QString sCodNFE MEMBER sCodNFE)
    Q_PROPERTY(QString sNumProc MEMBER sNumProc)
    Q_PROPERTY(bool bSobrePor MEMBER bSobrePor)
    Q_PROPERTY(int iAlteradas READ Alteradas)
public:
    explicit TFrmManut(TDMPrincipal& principal, QWidget* parent = nullptr);

    bool bAjustaChkPer = false; // number the check-list items again
    bool bLocalizacao = false;  // the four-level locations into flat ones
    bool bMudaCodPcOS = false;  // the product code of the parts grids, after the setting changed
    bool bCtrEftFinVnd = false; // the marks of the sales quotes converted before they were kept

    // The tax jobs over every product or service (taxes/ManutTributos.h), in their run order.
    bool bICMSSATPadrao = false;
    bool bICMSNFCEPadrao = false;
    bool bTribProd = false;
    bool bISSQN = false;
    bool bTribSV = false;
    bool bPISPadraoSV = false;
    bool bPISSTPadraoSV = false;
    bool bCOFINSPadraoSV = false;
    bool bCOFINSSTPadraoSV = false;
    bool bDesmarcaPISPadraoSV = false;
    bool bDesmarcaPISSTPadraoSV = false;
    bool bDesmarcaCOFINSPadraoSV = false;
    bool bDesmarcaCOFINSSTPadraoSV = false;
    bool bCarregaTrib = false;
    bool bDefOrigem = false;
    bool bCFOPPadraoSV = false;
    bool bCFOPPadrao = false;
    bool bdesmarcarCFOPPadrao = false;
    bool bCFOP = false;
    bool bRemoveCFOPpadrao = false;
    bool bRemoveCFOP = false;
    bool bAltCFOP = false;
    bool bDesmarcaIPIPadrao = false;
    bool bIPIPadrao = false;
    bool bPISPadrao = false;
    bool bPISSTPadrao = false;
    bool bCOFINSPadrao = false;
    bool bCOFINSSTPadrao = false;
    bool bDesmarcaPISPadrao = false;
    bool bDesmarcaPISSTPadrao = false;
    bool bDesmarcaCOFINSPadrao = false;
    bool bDesmarcaCOFINSSTPadrao = false;
    bool bICMSUF = false;
    // What those jobs read.
    QString sCFOP;
    QString sCFOPnovo;
    QString sDescr;
    double dPorc = 0;
    QString sFonte;
    int iOrigem = -1;
    QString sTribSv;
    QString sCodSv;
    double dAlqSV = 0;
    int iIndISS = 0;
    int iIncent = 0;
    QString sCodNFE;
    QString sNumProc;
    bool bSobrePor = false;

    QLabel* LblProcesso = nullptr;
    QLabel* lblPorcent = nullptr; // the subject of the running job ("PIS Padrão")
    QProgressBar* ProgressBar1 = nullptr;

public slots:
    void Executa();
    // The approximate tax share of one product from the IBPT table (TManutTributos::CarregaTribAprox).
    bool CarregaTribAprox(int iCodEst, const QString& sNCM, const QString& sOrigem);

public:
    // The flags set, in run order; what the last run did.
    QStringList FlagsPedidas() const;
    const QStringList& Feitas() const { return m_asFeitas; }
    const QString& Falhou() const { return m_sFalhou; } // empty when every job ran
    // The rows the last run's jobs changed; -1 when one of them does not count its rows.
    int Alteradas() const { return m_iAlteradas; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
    QStringList m_asFeitas;
    QString m_sFalhou;
    int m_iAlteradas = -1;
    bool m_iniciou = false;
};
