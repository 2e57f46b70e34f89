#pragma once
// The DANFE header: the shop's block at the top of every DANFE, the pictures CABNFE.bmp and
// CABNFE.jpg (315 x 110) in the installation folder, the JPEG handed to the DANFE printers as
// their logo. It is designed in "MONTAGEM DE CABEÇALHO DA NF-E" from the one row of
// TAB_CAB_ECA_LHO_NFE: seven text lines (text, top, colour "RRGGBB", alignment "taLeftJustify" /
// "taCenter" / "taRightJustify", font "MS Sans Serif,8,[fsBold]"), a logo, a border, or one
// picture covering the whole block. The design is edited in a copy (Cabecalho) and saved row by
// row; the pictures change only through AtualizaCabecalho, which writes both under temporary
// names and renames them into place, so a failure leaves the old pair.
#include <QByteArray>
#include <QImage>
#include <QString>

#include <array>

class TDMPrincipal;

namespace CabecalhoNFe {

constexpr int kLargura = 315;
constexpr int kAltura = 110;
constexpr int kLinhas = 7;

// Where the pictures are, or go when there are none (an existing name is matched in any case).
QString CaminhoBmp();
QString CaminhoJpg();

} // namespace CabecalhoNFe

struct TLinhaCabNFe {
    QString texto;
    int topo = 0;
    QString cor;         // "RRGGBB"
    QString alinhamento; // "taLeftJustify", "taCenter", "taRightJustify"
    QString fonte;       // "MS Sans Serif,8,[]"
    bool operator==(const TLinhaCabNFe&) const = default;
};

struct TCabecalhoNFe {
    std::array<TLinhaCabNFe, CabecalhoNFe::kLinhas> linhas;
    QString borda;        // "S": a border around the header (kept as the width says)
    int larguraBorda = 0; // pixels
    QByteArray logo;      // picture file bytes (a bitmap when chosen here)
    QString logoCnt, logoStr, logoPro;
    QString usaImagem; // "S": the header is one whole picture instead of lines and logo
    QByteArray imagem;
    QString imgCnt, imgStr, imgPro;
    bool operator==(const TCabecalhoNFe&) const = default;
};

class TMontCabNFe {
public:
    explicit TMontCabNFe(TDMPrincipal& principal) : m_p(principal) {}

    // Reads the row; an empty table first gets the seeded design under key 1.
    void CarregaCab();
    static TCabecalhoNFe Sugestao();

    TCabecalhoNFe Cabecalho;
    bool Modificado() const { return !(Cabecalho == m_gravado); }
    // Writes the row and commits (the border width never below 0, the border flag following
    // it), then reads it back; false, after the notice, when the database refuses.
    bool Salva();
    bool SalvaSeModificado() { return !Modificado() || Salva(); }
    void Cancela(); // back to the saved row

    // The header as the preview shows it, kLargura x kAltura.
    static QImage Desenha(const TCabecalhoNFe& cabecalho);

    // "Atualizar cabeçalho": after the question, the preview becomes CABNFE.bmp and CABNFE.jpg.
    // False when refused or when the files could not be written (the old ones stay, error told).
    bool AtualizaCabecalho();
    // "Salvar": the pictures (with their question), then the row when it has changes.
    bool SalvaTudo();
    // Closing: unsaved changes are saved or dropped as the user answers; the pictures stay as
    // they are. False when a save failed.
    bool Fecha();

    // Pictures chosen in the designer; a null image is one that could not be read.
    bool DefineLogo(const QImage& imagem);
    void RemoveLogo();
    bool DefineImagem(const QImage& imagem);
    void RemoveImagem();

private:
    TDMPrincipal& m_p;
    TCabecalhoNFe m_gravado;
    int m_chave = -1;
};
