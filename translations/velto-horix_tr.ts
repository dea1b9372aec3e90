<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr_TR">
<context>
    <name>AnalogFace</name>
    <message>
        <source>Division by zero</source>
        <translation>Sıfıra bölme</translation>
    </message>
    <message>
        <source>A face of %1 pixels is larger than the largest one drawn, %2 pixels</source>
        <translation>%1 piksellik kadran, çizilebilen en büyük kadrandan (%2 piksel) büyük</translation>
    </message>
</context>
<context>
    <name>AnalogPage</name>
    <message>
        <source>Diameter</source>
        <translation>Çap</translation>
    </message>
    <message>
        <source>Background Color 1</source>
        <translation>Zemin Rengi 1</translation>
    </message>
    <message>
        <source>Background Color 2</source>
        <translation>Zemin Rengi 2</translation>
    </message>
    <message>
        <source>Visible</source>
        <translation>Görünür</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Renk</translation>
    </message>
    <message>
        <source>Angular Step</source>
        <translation>Açı Adımı</translation>
    </message>
    <message>
        <source>Num.Visible</source>
        <extracomment>Over the boxes that draw the numbers of a row of marks.</extracomment>
        <translation>Rakamlar</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Yazı</translation>
    </message>
    <message>
        <source>Font Color</source>
        <translation>Yazı Rengi</translation>
    </message>
    <message>
        <source>Font Size</source>
        <translation>Boyut</translation>
    </message>
    <message>
        <source>Main Hour Marks</source>
        <translation>Ana Saat İşaretleri</translation>
    </message>
    <message>
        <source>Hour Marks</source>
        <translation>Saat İşaretleri</translation>
    </message>
    <message>
        <source>Minute Marks</source>
        <translation>Dakika İşaretleri</translation>
    </message>
    <message>
        <source>Show Date</source>
        <translation>Tarihi Göster</translation>
    </message>
    <message>
        <source>Show AM/PM Window</source>
        <translation>ÖÖ/ÖS Penceresini Göster</translation>
    </message>
    <message>
        <source>Number Preview</source>
        <translation>Rakam Önizlemesi</translation>
    </message>
    <message>
        <source>Draw Clock Preview </source>
        <translation>Saat Önizlemesini Çiz </translation>
    </message>
    <message>
        <source>%1, Font</source>
        <extracomment>The name screen readers give a row&apos;s font button; %1 names the row.</extracomment>
        <translation>%1, Yazı Tipi</translation>
    </message>
    <message>
        <source>Clock Preview</source>
        <translation>Saat Önizlemesi</translation>
    </message>
    <message>
        <source>The radius can&apos;t be larger than current screen width or height! Please correct and continue...</source>
        <translation>Çap, ekranın şu anki genişliğinden ya da yüksekliğinden büyük olamaz! Lütfen düzeltip devam edin...</translation>
    </message>
</context>
<context>
    <name>AutoStart</name>
    <message>
        <source>Unable to write to %1</source>
        <translation>%1 dosyasına yazılamıyor</translation>
    </message>
    <message>
        <source>Unable to remove %1</source>
        <translation>%1 silinemiyor</translation>
    </message>
    <message>
        <source>The program path &apos;%1&apos; holds a control character (a line break or a tab, say) and cannot be written to an autostart entry</source>
        <translation>&apos;%1&apos; program yolu bir denetim karakteri (örneğin bir satır sonu ya da sekme) içerdiğinden otomatik başlatma kaydına yazılamıyor</translation>
    </message>
</context>
<context>
    <name>CanberraPlayer</name>
    <message>
        <source>The chime&apos;s sound %1 is in none of %2, so no chime is heard.</source>
        <translation>Çan sesi %1 şu klasörlerin hiçbirinde yok: %2. Bu yüzden çan duyulmuyor.</translation>
    </message>
    <message>
        <source>The chime could not be played: %1.</source>
        <translation>Çan çalınamadı: %1.</translation>
    </message>
    <message>
        <source>The chime could not be played: libcanberra is not installed.</source>
        <translation>Çan çalınamadı: libcanberra kurulu değil.</translation>
    </message>
</context>
<context>
    <name>ColorBox</name>
    <message>
        <source>Black</source>
        <translation>Siyah</translation>
    </message>
    <message>
        <source>Maroon</source>
        <translation>Bordo</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Yeşil</translation>
    </message>
    <message>
        <source>Olive</source>
        <translation>Zeytin</translation>
    </message>
    <message>
        <source>Navy</source>
        <translation>Lacivert</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Mor</translation>
    </message>
    <message>
        <source>Teal</source>
        <translation>Petrol</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Gri</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>Gümüş</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Kırmızı</translation>
    </message>
    <message>
        <source>Lime</source>
        <translation>Açık Yeşil</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Sarı</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Mavi</translation>
    </message>
    <message>
        <source>Fuchsia</source>
        <translation>Fuşya</translation>
    </message>
    <message>
        <source>Aqua</source>
        <translation>Camgöbeği</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Beyaz</translation>
    </message>
    <message>
        <source>Money Green</source>
        <translation>Para Yeşili</translation>
    </message>
    <message>
        <source>Sky Blue</source>
        <translation>Gök Mavisi</translation>
    </message>
    <message>
        <source>Cream</source>
        <translation>Krem</translation>
    </message>
    <message>
        <source>Medium Gray</source>
        <translation>Orta Gri</translation>
    </message>
    <message>
        <source>Custom...</source>
        <translation>Özel...</translation>
    </message>
</context>
<context>
    <name>Conversions</name>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>&apos;%1&apos; geçerli bir tam sayı değil</translation>
    </message>
</context>
<context>
    <name>DateTime</name>
    <message>
        <source>The system&apos;s date and time service (systemd-timedated) is not available.</source>
        <translation>Sistemin tarih ve saat hizmetine (systemd-timedated) ulaşılamıyor.</translation>
    </message>
    <message>
        <source>Automatic time synchronisation is on. Turn it off to set the clock by hand.</source>
        <translation>Otomatik saat eşitlemesi açık. Saati elle ayarlamak için onu kapatın.</translation>
    </message>
    <message>
        <source>You are not allowed to change the system clock.</source>
        <translation>Sistem saatini değiştirme izniniz yok.</translation>
    </message>
    <message>
        <source>The system bus is not available: %1</source>
        <translation>Sistem veri yoluna ulaşılamıyor: %1</translation>
    </message>
</context>
<context>
    <name>DigitalPage</name>
    <message>
        <source> Display Type </source>
        <translation> Gösterge Türü </translation>
    </message>
    <message>
        <source>7 Segment Display</source>
        <translation>7 Bölmeli Gösterge</translation>
    </message>
    <message>
        <source>Standard Font Display</source>
        <translation>Standart Yazı Tipiyle Gösterge</translation>
    </message>
    <message>
        <source>BackGround Color </source>
        <extracomment>The colour behind the digital clock&apos;s figures.</extracomment>
        <translation>Zemin Rengi </translation>
    </message>
    <message>
        <source>Show Date</source>
        <translation>Tarihi Göster</translation>
    </message>
    <message>
        <source>7Segment Display Settings</source>
        <extracomment>The tab of the settings of the seven-segment display.</extracomment>
        <translation>7 Bölmeli Gösterge Ayarları</translation>
    </message>
    <message>
        <source>Standard Font Settings </source>
        <translation>Standart Yazı Tipi Ayarları </translation>
    </message>
    <message>
        <source>T i m e   D i s p l a y </source>
        <extracomment>A column heading written letter-spaced: one space between letters, three between words.</extracomment>
        <translation>S A A T </translation>
    </message>
    <message>
        <source>D a t e   D i s p l a y </source>
        <extracomment>A column heading written letter-spaced: one space between letters, three between words.</extracomment>
        <translation>T A R İ H </translation>
    </message>
    <message>
        <source>Segment Lit Color</source>
        <translation>Yanan Bölme Rengi</translation>
    </message>
    <message>
        <source>Segment Unlit Color</source>
        <translation>Sönük Bölme Rengi</translation>
    </message>
    <message>
        <source>Digit Width</source>
        <translation>Rakam Genişliği</translation>
    </message>
    <message>
        <source>Digit Height</source>
        <translation>Rakam Yüksekliği</translation>
    </message>
    <message>
        <source>Dot Size</source>
        <translation>Nokta Boyutu</translation>
    </message>
    <message>
        <source>Segment Spacing</source>
        <translation>Bölme Aralığı</translation>
    </message>
    <message>
        <source>Segment Thickness</source>
        <translation>Bölme Kalınlığı</translation>
    </message>
    <message>
        <source>Slant </source>
        <translation>Eğim </translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Önizleme</translation>
    </message>
    <message>
        <source>Select Font for Time Display</source>
        <translation>Saat İçin Yazı Tipi Seç</translation>
    </message>
    <message>
        <source>Select Font for Date Display</source>
        <translation>Tarih İçin Yazı Tipi Seç</translation>
    </message>
    <message>
        <source>Time Display, Preview</source>
        <translation>Saat Göstergesi, Önizleme</translation>
    </message>
    <message>
        <source>Date Display, Preview</source>
        <translation>Tarih Göstergesi, Önizleme</translation>
    </message>
    <message>
        <source>Time Preview</source>
        <translation>Saat Önizlemesi</translation>
    </message>
    <message>
        <source>Date Preview</source>
        <translation>Tarih Önizlemesi</translation>
    </message>
    <message>
        <source>Other Time Zones</source>
        <extracomment>The tab of the lines that show other time zones.</extracomment>
        <translation>Diğer Saat Dilimleri</translation>
    </message>
</context>
<context>
    <name>GeneralPage</name>
    <message>
        <source> Clock Type </source>
        <translation> Saat Türü </translation>
    </message>
    <message>
        <source>Analog</source>
        <translation>Analog</translation>
    </message>
    <message>
        <source>Digital</source>
        <translation>Dijital</translation>
    </message>
    <message>
        <source>Analog &amp;&amp; Digital</source>
        <translation>Analog &amp;&amp; Dijital</translation>
    </message>
    <message>
        <source>Start Automatically at Login</source>
        <translation>Oturum Açılınca Kendiliğinden Başla</translation>
    </message>
    <message>
        <source>Stay On Top</source>
        <translation>Hep Üstte Kal</translation>
    </message>
    <message>
        <source>Smooth edges on a compositing desktop</source>
        <translation>Birleştirici masaüstünde yumuşak kenarlar</translation>
    </message>
    <message>
        <source> Set Date &amp;&amp; Time </source>
        <translation> Tarih &amp;&amp; Saat Ayarı </translation>
    </message>
    <message>
        <source>Set Date</source>
        <translation>Tarihi Ayarla</translation>
    </message>
    <message>
        <source>Set Time</source>
        <translation>Saati Ayarla</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Tarih</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Saat</translation>
    </message>
    <message>
        <source>Show on every desktop</source>
        <translation>Her masaüstünde göster</translation>
    </message>
    <message>
        <source>Stay above full-screen windows</source>
        <translation>Tam ekran pencerelerin üstünde kal</translation>
    </message>
    <message>
        <source>Opacity (%)</source>
        <translation>Opaklık (%)</translation>
    </message>
    <message>
        <source>Play the chime</source>
        <translation>Çanı çal</translation>
    </message>
    <message>
        <source>Chime on the hour</source>
        <translation>Saat başlarında çan çal</translation>
    </message>
    <message>
        <source>Also on the half hour</source>
        <translation>Buçuklarda da çal</translation>
    </message>
    <message>
        <source>Also on the quarters</source>
        <translation>Çeyreklerde de çal</translation>
    </message>
    <message>
        <source>Quiet hours from</source>
        <translation>Sessiz saatler başlangıcı</translation>
    </message>
    <message>
        <source>to</source>
        <translation>bitişi</translation>
    </message>
    <message>
        <source>Chime volume (%)</source>
        <translation>Çan sesi düzeyi (%)</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Çal</translation>
    </message>
</context>
<context>
    <name>IniFile</name>
    <message>
        <source>&apos;%1&apos; cannot be written as a section name</source>
        <translation>&apos;%1&apos; bölüm adı olarak yazılamıyor</translation>
    </message>
    <message>
        <source>&apos;%1&apos; cannot be written as a key name</source>
        <translation>&apos;%1&apos; anahtar adı olarak yazılamıyor</translation>
    </message>
    <message>
        <source>The value of &apos;%1&apos; holds a line break and cannot be written to the settings file</source>
        <translation>&apos;%1&apos; değeri bir satır sonu içerdiğinden ayar dosyasına yazılamıyor</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>%1 dosyasına yazılamıyor</translation>
    </message>
</context>
<context>
    <name>PageWidgets</name>
    <message>
        <source>Click to select</source>
        <translation>Seçmek için tıklayın</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Font</source>
        <translation>Yazı Tipi</translation>
    </message>
    <message>
        <source>Colour:</source>
        <translation>Renk:</translation>
    </message>
</context>
<context>
    <name>SettingKey</name>
    <message>
        <source>Start Automatically at Login</source>
        <translation>Oturum Açılınca Kendiliğinden Başla</translation>
    </message>
    <message>
        <source>Display Type</source>
        <translation>Gösterge Türü</translation>
    </message>
    <message>
        <source>Clock Type</source>
        <translation>Saat Türü</translation>
    </message>
    <message>
        <source>Background Color 1</source>
        <translation>Zemin Rengi 1</translation>
    </message>
    <message>
        <source>Background Color 2</source>
        <translation>Zemin Rengi 2</translation>
    </message>
    <message>
        <source>Diameter</source>
        <translation>Çap</translation>
    </message>
    <message>
        <source>Main Hour Marks, Visible</source>
        <translation>Ana Saat İşaretleri, Görünür</translation>
    </message>
    <message>
        <source>Hour Marks, Visible</source>
        <translation>Saat İşaretleri, Görünür</translation>
    </message>
    <message>
        <source>Minute Marks, Visible</source>
        <translation>Dakika İşaretleri, Görünür</translation>
    </message>
    <message>
        <source>Main Hour Marks, Color</source>
        <translation>Ana Saat İşaretleri, Renk</translation>
    </message>
    <message>
        <source>Hour Marks, Color</source>
        <translation>Saat İşaretleri, Renk</translation>
    </message>
    <message>
        <source>Minute Marks, Color</source>
        <translation>Dakika İşaretleri, Renk</translation>
    </message>
    <message>
        <source>Main Hour Marks, Angular Step</source>
        <translation>Ana Saat İşaretleri, Açı Adımı</translation>
    </message>
    <message>
        <source>Hour Marks, Angular Step</source>
        <translation>Saat İşaretleri, Açı Adımı</translation>
    </message>
    <message>
        <source>Minute Marks, Angular Step</source>
        <translation>Dakika İşaretleri, Açı Adımı</translation>
    </message>
    <message>
        <source>Main Hour Marks, Num.Visible</source>
        <extracomment>Whether the marks of this row have their numbers drawn beside them.</extracomment>
        <translation>Ana Saat İşaretleri, Rakamlar Görünür</translation>
    </message>
    <message>
        <source>Hour Marks, Num.Visible</source>
        <extracomment>Whether the marks of this row have their numbers drawn beside them.</extracomment>
        <translation>Saat İşaretleri, Rakamlar Görünür</translation>
    </message>
    <message>
        <source>BackGround Color</source>
        <extracomment>The colour behind the digital clock&apos;s figures.</extracomment>
        <translation>Zemin Rengi</translation>
    </message>
    <message>
        <source>Time Display, Segment Lit Color</source>
        <translation>Saat Göstergesi, Yanan Bölme Rengi</translation>
    </message>
    <message>
        <source>Time Display, Segment Unlit Color</source>
        <translation>Saat Göstergesi, Sönük Bölme Rengi</translation>
    </message>
    <message>
        <source>Time Display, Dot Size</source>
        <translation>Saat Göstergesi, Nokta Boyutu</translation>
    </message>
    <message>
        <source>Time Display, Digit Width</source>
        <translation>Saat Göstergesi, Rakam Genişliği</translation>
    </message>
    <message>
        <source>Time Display, Digit Height</source>
        <translation>Saat Göstergesi, Rakam Yüksekliği</translation>
    </message>
    <message>
        <source>Time Display, Segment Spacing</source>
        <translation>Saat Göstergesi, Bölme Aralığı</translation>
    </message>
    <message>
        <source>Time Display, Segment Thickness</source>
        <translation>Saat Göstergesi, Bölme Kalınlığı</translation>
    </message>
    <message>
        <source>Time Display, Slant</source>
        <translation>Saat Göstergesi, Eğim</translation>
    </message>
    <message>
        <source>Date Display, Segment Lit Color</source>
        <translation>Tarih Göstergesi, Yanan Bölme Rengi</translation>
    </message>
    <message>
        <source>Date Display, Segment Unlit Color</source>
        <translation>Tarih Göstergesi, Sönük Bölme Rengi</translation>
    </message>
    <message>
        <source>Date Display, Dot Size</source>
        <translation>Tarih Göstergesi, Nokta Boyutu</translation>
    </message>
    <message>
        <source>Date Display, Digit Width</source>
        <translation>Tarih Göstergesi, Rakam Genişliği</translation>
    </message>
    <message>
        <source>Date Display, Digit Height</source>
        <translation>Tarih Göstergesi, Rakam Yüksekliği</translation>
    </message>
    <message>
        <source>Date Display, Segment Spacing</source>
        <translation>Tarih Göstergesi, Bölme Aralığı</translation>
    </message>
    <message>
        <source>Date Display, Segment Thickness</source>
        <translation>Tarih Göstergesi, Bölme Kalınlığı</translation>
    </message>
    <message>
        <source>Date Display, Slant</source>
        <translation>Tarih Göstergesi, Eğim</translation>
    </message>
    <message>
        <source>Show AM/PM Window</source>
        <translation>ÖÖ/ÖS Penceresini Göster</translation>
    </message>
    <message>
        <source>Show Date on the Face</source>
        <translation>Kadranda Tarihi Göster</translation>
    </message>
    <message>
        <source>Show Date on the Digital Clock</source>
        <translation>Dijital Saatte Tarihi Göster</translation>
    </message>
    <message>
        <source>Stay On Top</source>
        <translation>Hep Üstte Kal</translation>
    </message>
    <message>
        <source>Smooth edges on a compositing desktop</source>
        <translation>Birleştirici masaüstünde yumuşak kenarlar</translation>
    </message>
    <message>
        <source>Stay above full-screen windows</source>
        <translation>Tam ekran pencerelerin üstünde kal</translation>
    </message>
    <message>
        <source>Show on every desktop</source>
        <translation>Her masaüstünde göster</translation>
    </message>
    <message>
        <source>Opacity (%)</source>
        <translation>Opaklık (%)</translation>
    </message>
    <message>
        <source>Chime on the hour</source>
        <translation>Saat başlarında çan çal</translation>
    </message>
    <message>
        <source>Also on the half hour</source>
        <translation>Buçuklarda da çal</translation>
    </message>
    <message>
        <source>Also on the quarters</source>
        <translation>Çeyreklerde de çal</translation>
    </message>
    <message>
        <source>Quiet hours from</source>
        <translation>Sessiz saatler başlangıcı</translation>
    </message>
    <message>
        <source>Quiet hours to</source>
        <translation>Sessiz saatler bitişi</translation>
    </message>
    <message>
        <source>Chime volume (%)</source>
        <translation>Çan sesi düzeyi (%)</translation>
    </message>
    <message>
        <source>Time Zone 1</source>
        <translation>Saat Dilimi 1</translation>
    </message>
    <message>
        <source>Time Zone 1, Label</source>
        <translation>Saat Dilimi 1, Etiket</translation>
    </message>
    <message>
        <source>Time Zone 2</source>
        <translation>Saat Dilimi 2</translation>
    </message>
    <message>
        <source>Time Zone 2, Label</source>
        <translation>Saat Dilimi 2, Etiket</translation>
    </message>
    <message>
        <source>Time Zone 3</source>
        <translation>Saat Dilimi 3</translation>
    </message>
    <message>
        <source>Time Zone 3, Label</source>
        <translation>Saat Dilimi 3, Etiket</translation>
    </message>
    <message>
        <source>Time Zone 4</source>
        <translation>Saat Dilimi 4</translation>
    </message>
    <message>
        <source>Time Zone 4, Label</source>
        <translation>Saat Dilimi 4, Etiket</translation>
    </message>
</context>
<context>
    <name>TVeltoFileAccess</name>
    <message>
        <source>Cannot read from %1: it is open for writing</source>
        <translation>%1 okunamıyor: yazmak için açık</translation>
    </message>
    <message>
        <source>Unable to read %1: %2</source>
        <translation>%1 okunamıyor: %2</translation>
    </message>
    <message>
        <source>Cannot write to %1: it is open for reading</source>
        <translation>%1 dosyasına yazılamıyor: okumak için açık</translation>
    </message>
    <message>
        <source>Unable to write to %1: %2</source>
        <translation>%1 dosyasına yazılamıyor: %2</translation>
    </message>
    <message>
        <source>Cannot test for the end of the file: no file is open</source>
        <translation>Dosyanın sonuna gelinip gelinmediğine bakılamıyor: açık dosya yok</translation>
    </message>
</context>
<context>
    <name>TfrmHorix</name>
    <message>
        <source>Double Click for Settings, Right Click for menu...</source>
        <translation>Ayarlar için çift tıklayın, menü için sağ tıklayın...</translation>
    </message>
    <message>
        <source>&amp;Hide Clock</source>
        <translation>Saati &amp;Gizle</translation>
    </message>
    <message>
        <source>&amp;Show Clock</source>
        <translation>Saati Gö&amp;ster</translation>
    </message>
    <message>
        <source>Se&amp;ttings</source>
        <translation>&amp;Ayarlar</translation>
    </message>
    <message>
        <source>About Us</source>
        <translation>Hakkımızda</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>Çı&amp;kış</translation>
    </message>
    <message>
        <source>Velto Horix, %1</source>
        <extracomment>The clock&apos;s name for screen readers; %1 is the time.</extracomment>
        <translation>Velto Horix, %1</translation>
    </message>
    <message>
        <source>%1, %2. %3</source>
        <extracomment>Read by screen readers: %1 is the date, %2 the time, %3 the other zones&apos; lines, then the hint.</extracomment>
        <translation>%1, %2. %3</translation>
    </message>
    <message>
        <source>The clock&apos;s place could not be stored: %1</source>
        <translation>Saatin yeri kaydedilemedi: %1</translation>
    </message>
    <message>
        <source>&amp;Lock in Place</source>
        <translation>&amp;Yerinde Kilitle</translation>
    </message>
    <message>
        <source>The clock now lets every click through to the windows below it. No tray shows its icon here: to unlock the clock, start Velto Horix again.</source>
        <translation>Saat artık her tıklamayı altındaki pencerelere geçiriyor. Burada simgesini gösteren bir sistem tepsisi yok: saatin kilidini açmak için Velto Horix&apos;i yeniden başlatın.</translation>
    </message>
    <message>
        <source>The clock was locked in place. Starting Velto Horix again has unlocked it: it takes clicks again.</source>
        <translation>Saat yerinde kilitliydi. Velto Horix&apos;in yeniden başlatılması kilidi açtı: saat yine tıklamaları alıyor.</translation>
    </message>
</context>
<context>
    <name>TfrmHorixSettings</name>
    <message>
        <source>%2 of the %1</source>
        <extracomment>A field in a refusal: %1 names a group of marks, %2 the field, both in lower case.</extracomment>
        <translation>%2 (%1)</translation>
    </message>
    <message>
        <source>%1&apos;s %2</source>
        <extracomment>A field in a refusal: %1 names a display, %2 the field, both in lower case.</extracomment>
        <translation>%2 (%1)</translation>
    </message>
    <message>
        <source>%1, so the settings cannot be saved.</source>
        <translation>%1; bu yüzden ayarlar kaydedilemiyor.</translation>
    </message>
    <message>
        <source> The %1 settings missing from it take their defaults for now.</source>
        <translation> Dosyada eksik olan %1 ayar şimdilik varsayılan değerlerini alıyor.</translation>
    </message>
    <message>
        <source>%1 holds &apos;%2&apos;, which is not a valid value; &apos;%3&apos; is used.</source>
        <translation>%1 geçerli olmayan &apos;%2&apos; değerini taşıyor; &apos;%3&apos; kullanılıyor.</translation>
    </message>
    <message>
        <source>Some settings in %1 could not be used:

%2</source>
        <translation>%1 içindeki bazı ayarlar kullanılamadı:

%2</translation>
    </message>
    <message>
        <source>The computer&apos;s clock was not changed.

%1</source>
        <translation>Bilgisayarın saati değiştirilmedi.

%1</translation>
    </message>
    <message>
        <source>Horix Settings</source>
        <translation>Horix Ayarları</translation>
    </message>
    <message>
        <source>      General Settings    </source>
        <translation>      Genel Ayarlar    </translation>
    </message>
    <message>
        <source>       Analog Clock Settings      </source>
        <translation>       Analog Saat Ayarları      </translation>
    </message>
    <message>
        <source>        Digital Clock Settings     </source>
        <translation>        Dijital Saat Ayarları     </translation>
    </message>
    <message>
        <source>&amp;Save Settings</source>
        <translation>Ayarları &amp;Kaydet</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Vazgeç</translation>
    </message>
    <message>
        <source> other than 0</source>
        <extracomment>Follows &quot;a whole number&quot; in the refusal of a save.</extracomment>
        <translation> 0 dışında</translation>
    </message>
    <message>
        <source> no larger than %1</source>
        <extracomment>Follows &quot;a whole number&quot; in the refusal of a save; %1 is the largest diameter.</extracomment>
        <translation> en çok %1 olan</translation>
    </message>
    <message>
        <source>The %1 must be a whole number%2, not &apos;%3&apos;. Nothing was saved.</source>
        <extracomment>%1 names the field, %2 is empty or a bound on the number, %3 is what was typed.</extracomment>
        <translation>&apos;%3&apos; geçerli değil: %1 için%2 bir tam sayı girilmeli. Hiçbir şey kaydedilmedi.</translation>
    </message>
    <message>
        <source>The settings were saved, but starting at login could not be changed.

%1</source>
        <translation>Ayarlar kaydedildi, ancak oturum açılınca başlama ayarı değiştirilemedi.

%1</translation>
    </message>
    <message>
        <source> from %1 to %2</source>
        <extracomment>Follows &quot;a whole number&quot; in the refusal of a save; %1 and %2 are its bounds.</extracomment>
        <translation> %1 ile %2 arasında</translation>
    </message>
    <message>
        <source>%1 holds &apos;%2&apos;, which is no time zone this computer knows; its line is left out.</source>
        <translation>%1 içinde &apos;%2&apos; var; bu bilgisayar böyle bir saat dilimi bilmiyor, satırı gösterilmiyor.</translation>
    </message>
    <message>
        <source>&apos;%2&apos; is no time of day for &quot;%1&quot;: write hours and minutes, such as 07:30 or 22:00, or leave it empty. Nothing was saved.</source>
        <extracomment>%1 is the field&apos;s caption, %2 what was typed.</extracomment>
        <translation>&apos;%2&apos; geçerli değil: &quot;%1&quot; için saat ve dakika girilmeli (07:30 ya da 22:00 gibi) ya da alan boş bırakılmalı. Hiçbir şey kaydedilmedi.</translation>
    </message>
    <message>
        <source>The %1 must be a time zone this computer knows, such as America/New_York, not &apos;%2&apos;. Nothing was saved.</source>
        <extracomment>%1 names the field, %2 is what was typed.</extracomment>
        <translation>&apos;%2&apos; geçerli değil: %1 için bu bilgisayarın bildiği bir saat dilimi girilmeli (örneğin America/New_York). Hiçbir şey kaydedilmedi.</translation>
    </message>
</context>
<context>
    <name>WholeFile</name>
    <message>
        <source>Unable to read %1</source>
        <translation>%1 dosyası okunamıyor</translation>
    </message>
    <message>
        <source>%1 is not a regular file</source>
        <translation>%1 normal bir dosya değil</translation>
    </message>
    <message>
        <source>%1 is larger than 4 MiB, more than the clock ever writes</source>
        <translation>%1 4 MiB&apos;tan büyük; saat hiçbir zaman bu kadar büyük bir dosya yazmaz</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>%1 dosyasına yazılamıyor</translation>
    </message>
</context>
<context>
    <name>ZoneList</name>
    <message>
        <source>Time Zone</source>
        <translation>Saat Dilimi</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Etiket</translation>
    </message>
    <message>
        <source>Type a city or a zone</source>
        <translation>Bir şehir ya da saat dilimi yazın</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Kaldır</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ekle</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Önizleme</translation>
    </message>
    <message>
        <source>Remove Time Zone %1</source>
        <extracomment>%1 is the row&apos;s number, from 1 to 4.</extracomment>
        <translation>%1. Saat Dilimini Kaldır</translation>
    </message>
    <message>
        <source>Add Time Zone</source>
        <translation>Saat Dilimi Ekle</translation>
    </message>
    <message>
        <source>Time Zones, Preview</source>
        <translation>Saat Dilimleri, Önizleme</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>another clock is running but does not answer</source>
        <translation>başka bir saat çalışıyor ama yanıt vermiyor</translation>
    </message>
</context>
</TS>
